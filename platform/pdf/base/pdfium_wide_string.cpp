#include "platform/pdf/base/pdfium_wide_string.h"

#include <unicode/uchar.h>

#include <cstdint>
#include <string>

#include "platform/sysbase/utf_codec.h"

CPdfiumWideString CPdfiumWideString::FromUTF8(std::string_view utf8) {
  std::wstring wide;
  if (!sysbase::Utf8ToUtf32(utf8.data(), utf8.size(), &wide)) return CPdfiumWideString();
  return CPdfiumWideString(std::wstring_view(wide));
}

CPdfiumWideString CPdfiumWideString::FromLatin1(std::string_view bytes) {
  CPdfiumWideString result;
  result.Reserve(bytes.size());
  for (char c : bytes) result += static_cast<wchar_t>(static_cast<uint8_t>(c));
  return result;
}

CPdfiumByteString CPdfiumWideString::ToUTF8() const {
  std::string utf8;
  if (!sysbase::Utf32ToUtf8(c_str(), GetLength(), &utf8)) return CPdfiumByteString();
  return CPdfiumByteString(std::string_view(utf8));
}

CPdfiumByteString CPdfiumWideString::ToLatin1() const {
  CPdfiumByteString result;
  result.Reserve(GetLength());
  for (wchar_t c : AsView()) result += static_cast<uint32_t>(c) <= 0xFF ? static_cast<char>(c) : '?';
  return result;
}

wchar_t CPdfiumWideString::LowerChar(wchar_t c) {
  return static_cast<uint32_t>(c) <= 0x10FFFF ? static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c))) : c;
}

wchar_t CPdfiumWideString::UpperChar(wchar_t c) {
  return static_cast<uint32_t>(c) <= 0x10FFFF ? static_cast<wchar_t>(u_toupper(static_cast<UChar32>(c))) : c;
}

CPdfiumWideString CPdfiumWideString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  CPdfiumWideString result = FormatV(format, args);
  va_end(args);
  return result;
}

namespace {

// Appends `body` padded to `width` with spaces (or zeros after the sign).
void AppendPadded(CPdfiumWideString* out, const std::wstring& body, size_t width, bool left, bool zero) {
  if (body.size() >= width) {
    *out += std::wstring_view(body);
    return;
  }
  size_t pad = width - body.size();
  if (left) {
    *out += std::wstring_view(body);
    for (size_t i = 0; i < pad; ++i) *out += L' ';
    return;
  }
  if (zero) {
    size_t sign = (!body.empty() && body[0] == L'-') ? 1 : 0;
    *out += std::wstring_view(body).substr(0, sign);
    for (size_t i = 0; i < pad; ++i) *out += L'0';
    *out += std::wstring_view(body).substr(sign);
    return;
  }
  for (size_t i = 0; i < pad; ++i) *out += L' ';
  *out += std::wstring_view(body);
}

std::wstring UnsignedText(unsigned long long value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  wchar_t buffer[24];
  size_t n = 0;
  do {
    buffer[n++] = static_cast<wchar_t>(digits[value % base]);
    value /= base;
  } while (value != 0);
  std::wstring text;
  while (n > 0) text += buffer[--n];
  return text;
}

}  // namespace

CPdfiumWideString CPdfiumWideString::FormatV(const wchar_t* format, va_list args) {
  if (!format) return CPdfiumWideString();
  va_list ap;
  va_copy(ap, args);
  CPdfiumWideString out;
  bool ok = true;
  for (const wchar_t* p = format; ok && *p; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    ++p;
    bool left = false;
    bool zero = false;
    for (; *p == L'-' || *p == L'0'; ++p) (*p == L'-' ? left : zero) = true;
    size_t width = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) width = std::min<size_t>(width * 10 + (*p - L'0'), 4096);
    int longs = 0;
    bool sizeT = false;
    for (; *p == L'l' || *p == L'z'; ++p) (*p == L'l' ? (void)++longs : (void)(sizeT = true));
    switch (*p) {
      case L'%':
        out += L'%';
        break;
      case L'd':
      case L'i': {
        long long v = sizeT ? static_cast<long long>(va_arg(ap, ptrdiff_t))
                      : longs >= 2 ? va_arg(ap, long long)
                      : longs == 1 ? va_arg(ap, long)
                                   : va_arg(ap, int);
        unsigned long long magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                                             : static_cast<unsigned long long>(v);
        std::wstring body = (v < 0 ? L"-" : L"") + UnsignedText(magnitude, 10, false);
        AppendPadded(&out, body, width, left, zero);
        break;
      }
      case L'u':
      case L'x':
      case L'X': {
        unsigned long long v = sizeT ? va_arg(ap, size_t)
                               : longs >= 2 ? va_arg(ap, unsigned long long)
                               : longs == 1 ? va_arg(ap, unsigned long)
                                            : va_arg(ap, unsigned int);
        AppendPadded(&out, UnsignedText(v, *p == L'u' ? 10 : 16, *p == L'X'), width, left, zero);
        break;
      }
      case L'c':
        AppendPadded(&out, std::wstring(1, static_cast<wchar_t>(va_arg(ap, wint_t))), width, left, false);
        break;
      case L's': {
        const wchar_t* text = va_arg(ap, const wchar_t*);
        AppendPadded(&out, text ? std::wstring(text) : std::wstring(L"(null)"), width, left, false);
        break;
      }
      default:
        ok = false;
        break;
    }
  }
  va_end(ap);
  return ok ? out : CPdfiumWideString();
}
