#include "platform/sysbase/utf_codec.h"

#include <cstdint>

static_assert(sizeof(wchar_t) == 4, "wide strings are UTF-32");

namespace sysbase {

namespace {

bool IsScalarValue(uint32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

bool Utf32ToUtf8(const wchar_t* text, size_t length, std::string* out) {
  out->clear();
  if (length == 0) return true;
  if (text == nullptr) return false;
  // Validate first so that the result is sized once and no partial text is
  // ever left behind.
  size_t bytes = 0;
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (!IsScalarValue(c)) return false;
    bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  out->resize(bytes);
  char* p = out->data();
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

bool Utf8ToUtf32(const char* text, size_t length, std::wstring* out) {
  out->clear();
  if (length == 0) return true;
  if (text == nullptr) return false;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::wstring result;
  result.reserve(length);
  size_t i = 0;
  while (i < length) {
    unsigned char lead = s[i];
    if (lead < 0x80) {
      result.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    size_t extra;
    uint32_t c;
    uint32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      c = lead & 0x1F;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      c = lead & 0x0F;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      c = lead & 0x07;
      minimum = 0x10000;
    } else {
      // Stray continuation byte, overlong two-byte lead (C0, C1) or a lead
      // that could only start a value above U+10FFFF.
      return false;
    }
    if (length - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char b = s[i + k];
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || !IsScalarValue(c)) return false;
    result.push_back(static_cast<wchar_t>(c));
    i += extra + 1;
  }
  *out = std::move(result);
  return true;
}

void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(const char* bytes, int32_t length, bool* ascii) {
  bool flag = ascii ? *ascii : true;
  if (length > 0 && bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    for (int32_t i = 0; i < length; ++i) {
      if (s[i] >= 0x80) {
        flag = false;
        break;
      }
    }
    if (ascii) *ascii = flag;
    if (flag) return false;
    std::wstring decoded;
    return Utf8ToUtf32(bytes, static_cast<size_t>(length), &decoded);
  }
  return !flag;
}

}  // namespace sysbase
