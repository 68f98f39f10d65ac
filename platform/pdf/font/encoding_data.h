#pragma once

// Code -> glyph name tables of the base encodings, generated at build time
// by platform/pdf/tools/gen_encodings.py.

// Rows: StandardEncoding, MacRomanEncoding, WinAnsiEncoding,
// MacExpertEncoding, Symbol, ZapfDingbats (PdfiumBaseEncoding order from
// kStandard). Null where the encoding has no glyph.
extern const char* const kPdfiumEncodingGlyphNames[6][256];
