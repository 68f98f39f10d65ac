#include "writers/web/rtf/rtf_escape.h"

#include <type_traits>

namespace {

void AppendUnicodeEscape(uint32_t unit, std::string* out) {
  int32_t value = unit > 32767 ? static_cast<int32_t>(unit) - 65536 : static_cast<int32_t>(unit);
  *out += "\\u";
  *out += RtfIntToString(value);
  *out += '?';
}

// Appends one character (a scalar value) as RTF text.
void AppendRtfChar(uint32_t c, std::string* out) {
  switch (c) {
    case '\\': *out += "\\\\"; return;
    case '{': *out += "\\{"; return;
    case '}': *out += "\\}"; return;
    // A no-break space becomes an ordinary blank, so a line may wrap there.
    case 0xA0: *out += ' '; return;
    case 0xFF08:
    case 0xFF09:
      *out += "\\uc1";
      AppendUnicodeEscape(c, out);
      return;
    default: break;
  }
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c <= 0xFFFF) {
    AppendUnicodeEscape(c, out);
  } else {
    // Characters past U+FFFF go out as two surrogate units: U+1F600 leaves 0xF600, which splits
    // into 0xD83D and 0xDE00, written as -10179 and -8704.
    c -= 0x10000;
    AppendUnicodeEscape(0xD800 + (c >> 10), out);
    AppendUnicodeEscape(0xDC00 + (c & 0x3FF), out);
  }
}

bool IsHigh(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls `emit` with every scalar value of `text` (pairs joined, stray
// surrogates left out, values beyond U+10FFFF as U+FFFD).
template <class Emit>
void ForEachScalar(std::wstring_view text, Emit emit) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint32_t>(text[i]);
    if (IsHigh(c) && i + 1 < text.size() && IsLow(static_cast<uint32_t>(text[i + 1]))) {
      // The increment consumes the low half, which would otherwise be met again as a stray
      // surrogate. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      emit(0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00));
    } else if (IsHigh(c) || IsLow(c)) {
      continue;
    } else {
      emit(c > 0x10FFFF ? 0xFFFDu : c);
    }
  }
}

template <class Value, class Char>
Char* IntToTextOf(Value value, Char* buffer, int radix) {
  using Unsigned = std::make_unsigned_t<Value>;
  if (radix < 2 || radix > 36) {
    buffer[0] = 0;
    return buffer;
  }
  // The buffer has no size check: a 64-bit value in radix 2 can need 64 digits and the terminator.
  Char* p = buffer;
  Unsigned magnitude = static_cast<Unsigned>(value);
  if (radix == 10 && value < 0) {
    *p++ = '-';
    // Negated as unsigned because the smallest value has no positive counterpart in its signed
    // type. In other radices a negative number shows its two's complement bits: int32_t -1 in
    // radix 16 is ffffffff.
    magnitude = static_cast<Unsigned>(0) - magnitude;
  }
  Char digits[65];
  int count = 0;
  do {
    Unsigned digit = magnitude % static_cast<Unsigned>(radix);
    digits[count++] = static_cast<Char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
    magnitude /= static_cast<Unsigned>(radix);
  } while (magnitude != 0);
  while (count > 0) *p++ = digits[--count];
  *p = 0;
  return buffer;
}

}  // namespace

void EscapeRtfText(const std::wstring& text, std::string* out) {
  out->clear();
  AppendRtfText(text, out);
}

void AppendRtfText(std::wstring_view text, std::string* out) {
  out->reserve(out->size() + text.size());
  ForEachScalar(text, [out](uint32_t c) { AppendRtfChar(c, out); });
}

std::string EscapeRtfFieldArgument(const std::wstring& target) {
  std::string out;
  ForEachScalar(target, [&out](uint32_t c) {
    // The argument is unescaped twice, first as RTF and then as a field instruction. One backslash
    // therefore becomes four, and a quote gets two backslashes before it.
    if (c == '\\') out += "\\\\\\\\";
    else if (c == '"') out += "\\\\\"";
    else AppendRtfChar(c, &out);
  });
  return out;
}

char* IntToText(int32_t value, char* buffer, int radix) { return IntToTextOf(value, buffer, radix); }
char* IntToText(int64_t value, char* buffer, int radix) { return IntToTextOf(value, buffer, radix); }
wchar_t* IntToText(int32_t value, wchar_t* buffer, int radix) { return IntToTextOf(value, buffer, radix); }
wchar_t* IntToText(int64_t value, wchar_t* buffer, int radix) { return IntToTextOf(value, buffer, radix); }

std::string RtfIntToString(int64_t value, int radix) {
  char buffer[66];
  return IntToText(value, buffer, radix);
}

void AppendRtfInt(int64_t value, std::string* out) {
  char buffer[66];
  *out += IntToText(value, buffer, 10);
}

void AppendRtfHexBytes(const unsigned char* bytes, size_t size, std::string* out) {
  static const char kDigits[] = "0123456789abcdef";
  // Two digits a byte, written into the grown text at once.
  const size_t at = out->size();
  out->resize(at + 2 * size);
  char* digit = out->data() + at;
  for (size_t i = 0; i < size; ++i) {
    *digit++ = kDigits[bytes[i] >> 4];
    *digit++ = kDigits[bytes[i] & 15];
  }
}
