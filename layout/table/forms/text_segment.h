#pragma once

// CTextSegment: a piece of one text object between runs of three or more
// spaces or underscores (or the whole object), with its rectangle in the
// page's display space: the text that can label a form field.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumTextObject;

// Bits of CTextSegment::flags.
enum TextSegmentFlags : uint32_t {
  kSegmentBoxGlyph = 0x01,     // a box glyph was met in the object before the segment was recorded
  kSegmentCircleGlyph = 0x02,  // a circle glyph was met likewise
  kSegmentSingleItem = 0x08,   // the object has exactly one item
  kSegmentPart = 0x10,         // the segment is a part of the object, not all of it
};

struct CTextSegment {
  // The first real character (low 16 bits) and the last (high 16 bits);
  // a last of 0xFFFF reads as -1: up to the object's last character.
  static constexpr uint32_t kWholeObject = 0xFFFF0000u;

  uint32_t flags = 0;
  uint32_t characterRange = kWholeObject;
  CPdfiumTextObject* textObject = nullptr;
  CPdfiumRect rect;
  uint32_t reserved = 0;
  // The matrix from the object's content to display space (the form
  // matrices of the forms it sits in, then the page matrix).
  CPdfiumMatrix parent;

  int First() const { return static_cast<int>(characterRange & 0xFFFF); }
  // -1 for "to the end".
  int Last() const {
    const uint32_t last = characterRange >> 16;
    return last == 0xFFFF ? -1 : static_cast<int>(last);
  }
};
