#pragma once

// CPdfiumByteString: the platform's shared, copy-on-write byte string. It
// holds any bytes (NUL included) and is always NUL-terminated in memory.

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/pdf/base/pdfium_string_base.h"

class CPdfiumByteString : public CPdfiumStringBase<char, CPdfiumByteString> {
 public:
  using CPdfiumStringBase::CPdfiumStringBase;
  CPdfiumByteString() = default;
  // The bytes of `text`.
  CPdfiumByteString(const std::string& text) : CPdfiumStringBase(std::string_view(text)) {}
  // Bytes given as unsigned characters.
  CPdfiumByteString(const uint8_t* bytes, size_t length)
      : CPdfiumStringBase(reinterpret_cast<const char*>(bytes), length) {}

  // printf-style formatting (C library conventions, "%d", "%s" and the
  // rest); empty when the format fails.
  static CPdfiumByteString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static CPdfiumByteString FormatV(const char* format, va_list args);
  // Decimal text of an integer.
  static CPdfiumByteString FormatInteger(int64_t value);

  // The bytes as unsigned characters.
  const uint8_t* raw() const { return reinterpret_cast<const uint8_t*>(c_str()); }
  std::string ToStdString() const { return std::string(AsView()); }

  // Case mapping changes ASCII letters only.
  static char LowerChar(char c) { return AsciiLower(c); }
  static char UpperChar(char c) { return AsciiUpper(c); }
};

template <>
struct std::hash<CPdfiumByteString> {
  size_t operator()(const CPdfiumByteString& s) const { return s.Hash(); }
};
