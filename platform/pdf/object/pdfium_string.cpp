#include "platform/pdf/object/pdfium_string.h"

#include "platform/pdf/object/pdfium_text_string.h"

std::unique_ptr<CPdfiumString> CPdfiumString::FromUnicodeText(std::wstring_view text) {
  return std::make_unique<CPdfiumString>(PdfiumEncodeTextString(text));
}

void CPdfiumString::SetBytes(CPdfiumByteString bytes) {
  if (bytes_ == bytes) return;
  bytes_ = std::move(bytes);
  MarkModified();
}

void CPdfiumString::SetHex(bool hex) {
  if (hex_ == hex) return;
  hex_ = hex;
  MarkModified();
}

void CPdfiumString::SetUnicodeText(std::wstring_view text) { SetBytes(PdfiumEncodeTextString(text)); }

CPdfiumWideString CPdfiumString::GetUnicodeText() const { return PdfiumDecodeTextString(bytes_.AsView()); }
