#pragma once

// The standard 14 fonts' programs and AFM widths, generated at build time
// by platform/pdf/tools/gen_std14.py.

#include <cstddef>
#include <cstdint>

// One built-in font program, in built-in font number order.
struct PdfiumStandardFontRecord {
  const char* name;      // PDF standard name, e.g. "Helvetica-Bold"
  const char* fileName;  // the program it was built from, without extension
  const uint8_t* data;   // Type 1 program
  size_t size;
};

inline constexpr int kPdfiumStandardFontCount = 14;
// A width entry for a glyph the font does not have.
inline constexpr uint16_t kPdfiumNoStandardWidth = 0xFFFF;

extern const PdfiumStandardFontRecord kPdfiumStandardFonts[];
// Every glyph name of the 14 AFM files, sorted by byte value.
extern const char* const kPdfiumStandardGlyphNames[];
extern const size_t kPdfiumStandardGlyphNameCount;
// Widths per font, parallel to kPdfiumStandardGlyphNames.
extern const uint16_t* const kPdfiumStandardFontWidths[];
