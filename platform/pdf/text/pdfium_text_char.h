#pragma once

// The character records of the text page: what the content draws for one
// code (CPdfiumTextDrawnChar, the text page's input) and what the text page
// answers for one of its characters (CPdfiumTextCharInfo).

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumPageObject;

// What a text-page character stands for.
enum class PdfiumTextCharFlag : int {
  kNormal = 0,     // a code of the content with known Unicode
  kGenerated = 1,  // a space or line break the text page added
  kNoUnicode = 2,  // a code whose Unicode the font does not know (0xFFFD)
};

// One code as the content draws it, in page space: the text page's input,
// made by CPdfiumTextCollector from the page objects.
struct CPdfiumTextDrawnChar {
  CPdfiumWideString unicode;  // empty when the font knows none
  uint32_t charCode = 0;
  float fontSize = 0.0f;  // the font size as it appears on the page
  CPdfiumPoint origin;    // where the glyph sits on its baseline
  CPdfiumPoint end;       // the origin moved by the glyph's advance
  CPdfiumRect box;        // the advance across, the glyph's ink up and down
  CPdfiumMatrix matrix;   // text space (unscaled by the font size) to page
  bool vertical = false;  // the font writes top to bottom
  const CPdfiumPageObject* textObject = nullptr;
};

// One character of a text page.
struct CPdfiumTextCharInfo {
  wchar_t unicode = 0;  // 0xFFFD for a code without Unicode
  uint32_t charCode = 0;  // 0 for generated characters
  PdfiumTextCharFlag flag = PdfiumTextCharFlag::kNormal;
  float fontSize = 0.0f;
  CPdfiumPoint origin;
  CPdfiumRect charBox;  // page space; zero width for generated line breaks
  CPdfiumMatrix matrix;
  const CPdfiumPageObject* textObject = nullptr;  // null for generated characters
};
