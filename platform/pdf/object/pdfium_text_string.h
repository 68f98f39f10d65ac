#pragma once

// PDF text strings: UTF-16BE after the byte order mark FE FF, otherwise
// PDFDocEncoding. In the PDFDocEncoding table, 0x00 to 0x17 are U+0000 to
// U+0017, 0x7F, 0x9F and 0xAD stand for no character, and a character that
// has two codes takes the lower one.

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// The character of a PDFDocEncoding byte; -1 for the three undefined codes.
int32_t PdfiumPdfDocToUnicode(uint8_t byte);
// The PDFDocEncoding byte of a character; false when it has none.
bool PdfiumUnicodeToPdfDoc(wchar_t ch, uint8_t* byte);

// Encodes every character in PDFDocEncoding; false (and *out empty) when
// one has no code.
bool PdfiumEncodePdfDoc(std::wstring_view text, CPdfiumByteString* out);

// Reads a text string. UTF-16BE pairs of surrogates give one character;
// lone surrogates and undefined PDFDocEncoding codes give U+FFFD; a
// trailing odd byte after the units is dropped.
CPdfiumWideString PdfiumDecodeTextString(std::string_view bytes);
// Writes a text string: PDFDocEncoding when every character fits, else FE
// FF and UTF-16BE, characters above U+FFFF as surrogate pairs (values that
// are not Unicode scalar values are written as U+FFFD).
CPdfiumByteString PdfiumEncodeTextString(std::wstring_view text);
