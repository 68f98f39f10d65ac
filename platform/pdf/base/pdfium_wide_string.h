#pragma once

// CPdfiumWideString: the platform's shared, copy-on-write wide string. Its
// code units are UTF-32 (wchar_t is 32 bits on the supported systems).

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_string_base.h"

static_assert(sizeof(wchar_t) == 4, "wide strings hold UTF-32");

class CPdfiumWideString : public CPdfiumStringBase<wchar_t, CPdfiumWideString> {
 public:
  using CPdfiumStringBase::CPdfiumStringBase;
  CPdfiumWideString() = default;
  CPdfiumWideString(const std::wstring& text) : CPdfiumStringBase(std::wstring_view(text)) {}

  // Strict UTF-8 decoding: empty when `utf8` is not valid UTF-8 (overlong
  // forms, surrogates, values above U+10FFFF, broken sequences).
  static CPdfiumWideString FromUTF8(std::string_view utf8);
  // Each byte as the character of the same value (ISO 8859-1).
  static CPdfiumWideString FromLatin1(std::string_view bytes);
  // Formatting with "%d", "%i", "%u", "%x", "%X" (with "l", "ll" or "z"),
  // "%c" (a wide character), "%s" and "%ls" (a NUL-terminated wide text)
  // and "%%", each with optional "-" and "0" flags and a width. It does not
  // depend on the C locale. Empty when the format holds any other
  // conversion.
  static CPdfiumWideString Format(const wchar_t* format, ...);
  static CPdfiumWideString FormatV(const wchar_t* format, va_list args);

  // Strict UTF-8 encoding: empty when the text holds a surrogate or a value
  // above U+10FFFF.
  CPdfiumByteString ToUTF8() const;
  // The low byte of each character; characters above U+00FF become '?'.
  CPdfiumByteString ToLatin1() const;
  std::wstring ToStdWString() const { return std::wstring(AsView()); }

  // Case mapping follows Unicode's simple (one-to-one) case mapping.
  static wchar_t LowerChar(wchar_t c);
  static wchar_t UpperChar(wchar_t c);
};

template <>
struct std::hash<CPdfiumWideString> {
  size_t operator()(const CPdfiumWideString& s) const { return s.Hash(); }
};
