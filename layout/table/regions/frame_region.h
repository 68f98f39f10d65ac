#pragma once

// CFrameRegion: one framed region of a page for the text-editing engine:
// its rectangle in the analysis space, its nesting level and a tag. A
// plain value that readers copy whole.

#include <cstdint>

#include "platform/pdf/base/pdfium_rect.h"

class CFrameRegion {
 public:
  CPdfiumRect GetRect() const { return rect; }
  void SetRect(const CPdfiumRect& r) { rect = r; }
  int64_t GetLevel() const { return level; }
  void SetLevel(int64_t l) { level = l; }
  int32_t GetTag() const { return tag; }
  void SetTag(int32_t t) { tag = t; }

  // For a ruled frame, through the middle of its four rulings.
  CPdfiumRect rect;
  // 0 for a ruled frame inside no other shape, a box's id for a box,
  // raised above the level of a shape that holds it.
  int64_t level = 0;
  // -1 as the analysis writes it.
  int32_t tag = -1;
};
