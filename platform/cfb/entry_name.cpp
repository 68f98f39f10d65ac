/*
 * Converts entry names between UTF-8 and UTF-16 and defines their order and the limits on new
 * ones. The two conversions must stay inverses for lone surrogates, because path listing checks a
 * name by converting it there and back. The comparison decides both the order of children and
 * which names count as the same, so changing the case mapping changes which entries can be found
 * or can exist side by side.
 */
#include "platform/cfb/entry_name.h"

#include <cstdint>

#include "platform/cfb/limits.h"
#include "platform/sysbase/utf_codec.h"

namespace cfb {

namespace {

// Simple upper-case mapping of the scripts that entry names use in practice
// (Latin, Greek, Cyrillic, full-width Latin); other units map to themselves.
char16_t UpperUnit(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return u'I';
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // In these two ranges the odd code is the capital, so 0x13A maps to 0x139. In the rest of the
    // block the even one is, so 0x101 maps to 0x100.
    bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddLower) return (c & 1) == 0 ? static_cast<char16_t>(c - 1) : c;
    return (c & 1) != 0 ? static_cast<char16_t>(c - 1) : c;
  }
  // Final sigma 0x3C2 shares the capital of 0x3C3; subtracting 0x20 would give 0x3A2, which is no
  // letter.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? char16_t{0x3A3} : static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 0x20);
  return c;
}

}  // namespace

bool Utf8ToEntryName(std::string_view text, std::u16string* out) {
  out->clear();
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<uint8_t>(text[i]);
    uint32_t cp;
    size_t length;
    if (b0 < 0x80) {
      cp = b0;
      length = 1;
    } else if (b0 >= 0xC2 && b0 < 0xE0) {
      cp = b0 & 0x1F;
      length = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
      cp = b0 & 0x0F;
      length = 3;
    } else if (b0 >= 0xF0 && b0 < 0xF5) {
      cp = b0 & 0x07;
      length = 4;
    } else {
      out->clear();
      return false;
    }
    if (i + length > text.size()) {
      out->clear();
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      const auto b = static_cast<uint8_t>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        out->clear();
        return false;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // The bytes E0 80 AF would decode to 0x2F, a slash hidden inside a name, and are refused as
    // below 0x800. Two-byte forms need no test, since the lead bytes C0 and C1 are already
    // rejected above.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF) {
      out->clear();
      return false;
    }
    if (cp >= 0x10000) {
      // For 0x1F600 the remainder is 0xF600, giving the pair D83D DE00.
      cp -= 0x10000;
      out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out->push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return true;
}

std::string EntryNameToUtf8(const std::u16string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t u = name[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] < 0xE000) {
      sysbase::AppendUtf8(0x10000 + ((static_cast<uint32_t>(u) - 0xD800) << 10) + (name[i + 1] - 0xDC00u), &out);
      ++i;
    } else {
      sysbase::AppendUtf8(u, &out);
    }
  }
  return out;
}

bool IsValidNewEntryName(const std::u16string& name) {
  if (name.empty() || name.size() > kMaxNameUnits) return false;
  for (char16_t c : name) {
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return false;
  }
  return true;
}

int CompareEntryNames(const std::u16string& a, const std::u16string& b) {
  // Length decides before any letter does, so "b" sorts ahead of "AA".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = UpperUnit(a[i]);
    const char16_t y = UpperUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace cfb
