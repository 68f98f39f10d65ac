#pragma once

// The Adobe Glyph List, generated at build time by
// platform/pdf/tools/gen_agl.py from fontTools.agl.

#include <cstddef>
#include <cstdint>

inline constexpr int kPdfiumGlyphListMaxLength = 4;

// A glyph name and the code points it stands for.
struct PdfiumGlyphListEntry {
  const char* name;
  char32_t unicode[kPdfiumGlyphListMaxLength];
  uint8_t length;
};

// A code point and the index of its preferred name in kPdfiumGlyphList.
struct PdfiumGlyphListReverseEntry {
  char32_t unicode;
  uint16_t nameIndex;
};

// Sorted by name (byte order).
extern const PdfiumGlyphListEntry kPdfiumGlyphList[];
extern const size_t kPdfiumGlyphListCount;
// Sorted by code point.
extern const PdfiumGlyphListReverseEntry kPdfiumGlyphListByUnicode[];
extern const size_t kPdfiumGlyphListByUnicodeCount;
// Code points of the ZapfDingbats names a0, a1, ...; 0 where a name has none.
extern const char32_t kPdfiumZapfDingbatsUnicode[];
extern const size_t kPdfiumZapfDingbatsUnicodeCount;
