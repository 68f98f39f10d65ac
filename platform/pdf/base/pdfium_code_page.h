#pragma once

// Conversion between byte strings in a Windows code page and wide text.
// Code page 0, the platform's default code page, is Windows-1252. The
// other code pages are 874 and 1250 to 1257; bytes below 0x80 are ASCII in
// all of them.

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// The default code page.
inline constexpr uint32_t kPdfiumDefaultCodePage = 0;

// True for 0, 874 and 1250 to 1257.
bool PdfiumIsSupportedCodePage(uint32_t codePage);

// The character of one byte in a code page; 0 when the code page defines
// none there (for byte 0 too). An unsupported code page is read as code
// page 0.
wchar_t PdfiumCodePageToUnicode(uint32_t codePage, uint8_t byte);

// The byte of a character in a code page; false when it has none.
bool PdfiumUnicodeToCodePage(uint32_t codePage, wchar_t ch, uint8_t* byte);

// Decodes bytes; bytes without a character become U+FFFD.
CPdfiumWideString PdfiumDecodeCodePage(std::string_view bytes, uint32_t codePage = kPdfiumDefaultCodePage);

// Encodes text; characters without a byte become '?'.
CPdfiumByteString PdfiumEncodeCodePage(std::wstring_view text, uint32_t codePage = kPdfiumDefaultCodePage);
