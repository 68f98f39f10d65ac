#pragma once

// CPdfiumString: a PDF string (kind 3): bytes with a flag telling whether
// it was (or is to be) written in hexadecimal form.

#include <memory>
#include <string_view>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumString final : public CPdfiumObject {
 public:
  CPdfiumString() : CPdfiumObject(PdfiumObjectKind::kString) {}
  explicit CPdfiumString(CPdfiumByteString bytes, bool hex = false)
      : CPdfiumObject(PdfiumObjectKind::kString), bytes_(std::move(bytes)), hex_(hex) {}
  // A string holding `text` as a PDF text string (PDFDocEncoding when every
  // character fits, else UTF-16BE with a byte order mark).
  static std::unique_ptr<CPdfiumString> FromUnicodeText(std::wstring_view text);

  const CPdfiumByteString& GetBytes() const { return bytes_; }
  bool IsHex() const { return hex_; }
  // Change the bytes or the flag, marking the root modified.
  void SetBytes(CPdfiumByteString bytes);
  void SetHex(bool hex);
  // Stores `text` as a PDF text string.
  void SetUnicodeText(std::wstring_view text);

  CPdfiumByteString GetString() const override { return bytes_; }
  CPdfiumWideString GetUnicodeText() const override;
  std::unique_ptr<CPdfiumObject> Clone() const override {
    return std::make_unique<CPdfiumString>(bytes_, hex_);
  }

 private:
  CPdfiumByteString bytes_;
  bool hex_ = false;
};
