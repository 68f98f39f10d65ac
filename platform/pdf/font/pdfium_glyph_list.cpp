#include "platform/pdf/font/pdfium_glyph_list.h"

#include <algorithm>
#include <cstring>

#include "platform/pdf/font/agl_data.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of uppercase hex digits; nullopt when any is not one.
std::optional<uint32_t> ParseHex(std::string_view digits) {
  uint32_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

bool IsScalar(uint32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

const PdfiumGlyphListEntry* FindEntry(std::string_view name) {
  const PdfiumGlyphListEntry* begin = kPdfiumGlyphList;
  const PdfiumGlyphListEntry* end = kPdfiumGlyphList + kPdfiumGlyphListCount;
  auto it = std::lower_bound(begin, end, name, [](const PdfiumGlyphListEntry& entry, std::string_view n) {
    return std::string_view(entry.name) < n;
  });
  return it != end && name == it->name ? it : nullptr;
}

// Maps one underscore-separated part of a glyph name.
std::u32string ComponentToUnicode(std::string_view part, bool zapfDingbats) {
  if (zapfDingbats && part.size() >= 2 && part[0] == 'a' && part.size() <= 4) {
    uint32_t index = 0;
    bool digits = true;
    for (char c : part.substr(1)) {
      if (c < '0' || c > '9') digits = false;
      index = index * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits && index < kPdfiumZapfDingbatsUnicodeCount && kPdfiumZapfDingbatsUnicode[index] != 0) {
      return std::u32string(1, kPdfiumZapfDingbatsUnicode[index]);
    }
  }
  if (const PdfiumGlyphListEntry* entry = FindEntry(part)) {
    return std::u32string(entry->unicode, entry->length);
  }
  if (part.size() > 3 && part.substr(0, 3) == "uni" && (part.size() - 3) % 4 == 0) {
    std::u32string text;
    for (size_t i = 3; i < part.size(); i += 4) {
      auto value = ParseHex(part.substr(i, 4));
      if (!value || !IsScalar(*value)) return {};
      text.push_back(static_cast<char32_t>(*value));
    }
    return text;
  }
  if (part.size() >= 5 && part.size() <= 7 && part[0] == 'u') {
    auto value = ParseHex(part.substr(1));
    if (value && IsScalar(*value)) return std::u32string(1, static_cast<char32_t>(*value));
  }
  return {};
}

std::optional<uint32_t> ParseDecimal(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value <= 0xFFFF ? std::optional<uint32_t>(value) : std::nullopt;
}

}  // namespace

std::u32string CPdfiumGlyphList::UnicodeFromName(std::string_view name, bool zapfDingbats) {
  name = name.substr(0, name.find('.'));
  std::u32string text;
  while (true) {
    size_t split = name.find('_');
    text += ComponentToUnicode(name.substr(0, split), zapfDingbats);
    if (split == std::string_view::npos) break;
    name.remove_prefix(split + 1);
  }
  return text;
}

const char* CPdfiumGlyphList::NameFromUnicode(char32_t unicode) {
  const PdfiumGlyphListReverseEntry* begin = kPdfiumGlyphListByUnicode;
  const PdfiumGlyphListReverseEntry* end = kPdfiumGlyphListByUnicode + kPdfiumGlyphListByUnicodeCount;
  auto it = std::lower_bound(begin, end, unicode, [](const PdfiumGlyphListReverseEntry& entry, char32_t u) {
    return entry.unicode < u;
  });
  return it != end && it->unicode == unicode ? kPdfiumGlyphList[it->nameIndex].name : nullptr;
}

std::optional<uint32_t> CPdfiumGlyphList::GlyphIndexFromName(std::string_view name) {
  if (name.size() > 1 && name[0] == 'g') return ParseDecimal(name.substr(1));
  if (name.size() > 3 && name.substr(0, 3) == "cid") return ParseDecimal(name.substr(3));
  return std::nullopt;
}

std::optional<uint8_t> CPdfiumGlyphList::CodeFromName(std::string_view name) {
  if (name.size() < 2 || name.size() > 4 || (name[0] != 'a' && name[0] != 'g' && name[0] != 'c')) return std::nullopt;
  std::optional<uint32_t> value = ParseDecimal(name.substr(1));
  if (!value || *value > 255) return std::nullopt;
  return static_cast<uint8_t>(*value);
}
