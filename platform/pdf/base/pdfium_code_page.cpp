#include "platform/pdf/base/pdfium_code_page.h"

#include "platform/pdf/base/code_page_data.h"

namespace {

const uint16_t* TableFor(uint32_t codePage) {
  const uint16_t* table = pdfium_code_page_data::UpperHalf(codePage);
  return table ? table : pdfium_code_page_data::UpperHalf(1252);
}

}  // namespace

bool PdfiumIsSupportedCodePage(uint32_t codePage) {
  return codePage == kPdfiumDefaultCodePage || pdfium_code_page_data::UpperHalf(codePage) != nullptr;
}

wchar_t PdfiumCodePageToUnicode(uint32_t codePage, uint8_t byte) {
  if (byte < 0x80) return static_cast<wchar_t>(byte);
  return static_cast<wchar_t>(TableFor(codePage)[byte - 0x80]);
}

bool PdfiumUnicodeToCodePage(uint32_t codePage, wchar_t ch, uint8_t* byte) {
  if (static_cast<uint32_t>(ch) < 0x80) {
    *byte = static_cast<uint8_t>(ch);
    return true;
  }
  if (static_cast<uint32_t>(ch) > 0xFFFF) return false;
  const uint16_t* table = TableFor(codePage);
  for (int i = 0; i < 128; ++i) {
    if (table[i] == static_cast<uint16_t>(ch)) {
      *byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

CPdfiumWideString PdfiumDecodeCodePage(std::string_view bytes, uint32_t codePage) {
  CPdfiumWideString text;
  text.Reserve(bytes.size());
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    wchar_t ch = PdfiumCodePageToUnicode(codePage, byte);
    text += (ch == 0 && byte != 0) ? static_cast<wchar_t>(0xFFFD) : ch;
  }
  return text;
}

CPdfiumByteString PdfiumEncodeCodePage(std::wstring_view text, uint32_t codePage) {
  CPdfiumByteString bytes;
  bytes.Reserve(text.size());
  for (wchar_t ch : text) {
    uint8_t byte = 0;
    bytes += PdfiumUnicodeToCodePage(codePage, ch, &byte) ? static_cast<char>(byte) : '?';
  }
  return bytes;
}
