#pragma once

// The font and colour tables of one RTF output: numbers are positions,
// handed out in order of first use.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPdfiumColor;

// Red, green, blue.
using RtfColor = std::array<uint8_t, 3>;

// The entries in number order, with an index so that lookups stay fast
// however many entries a page brings.
template <class Entry, class Key>
class CRtfNumberedTable {
 public:
  CRtfNumberedTable() = default;
  CRtfNumberedTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry);
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](size_t i) const { return entries_[i]; }
  bool operator==(const CRtfNumberedTable& other) const { return entries_ == other.entries_; }

  // The number of `entry`; appended when new and fewer than `capacity`
  // entries are held, else 0.
  uint16_t Add(const Entry& entry, size_t capacity = 65536) {
    const Key key = KeyOf(entry);
    auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    if (entries_.size() >= capacity) return 0;
    const auto number = static_cast<uint16_t>(entries_.size());
    entries_.push_back(entry);
    index_.emplace(key, number);
    return number;
  }

 private:
  static Key KeyOf(const Entry& entry);

  std::vector<Entry> entries_;
  std::unordered_map<Key, uint16_t> index_;
};

template <>
inline uint32_t CRtfNumberedTable<RtfColor, uint32_t>::KeyOf(const RtfColor& c) {
  return static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]) << 16;
}
template <>
inline std::string CRtfNumberedTable<std::string, std::string>::KeyOf(const std::string& name) {
  return name;
}

using RtfColorTable = CRtfNumberedTable<RtfColor, uint32_t>;
// Font names in UTF-8.
using RtfFontTable = CRtfNumberedTable<std::string, std::string>;

// The number of `color`, appended when new; 0 (black) once the table is
// full (kMaxRtfColors).
uint16_t RtfColorTableIndex(RtfColorTable* table, const RtfColor& color);
// The number of the font `name` (compared as UTF-8 bytes, case-sensitive),
// appended when new; 0 once the table is full (kMaxRtfFonts).
uint16_t RtfFontTableIndex(RtfFontTable* table, const std::wstring& name);
// The same for a name in UTF-8.
uint16_t RtfFontTableIndexUtf8(RtfFontTable* table, const std::string& name);

// A 0x00BBGGRR value as a colour; kNoRGB (no colour) is black.
RtfColor RtfColorOfValue(uint32_t bgr);
// A platform colour as RGB; false when it has none.
bool RtfColorOf(const CPdfiumColor& color, RtfColor* rgb);

// Table numbers in a page's RTF are written as marks: a page built on a
// layout thread numbers its fonts and colours in tables of its own, which
// the document's tables take up at the page's turn, and only then are the
// numbers known. A mark is the byte 0xFF (never in RTF text, which is
// ASCII), "f" or "c" and the number as four hexadecimal digits.
void AppendRtfFontNumber(uint16_t number, std::string* out);
void AppendRtfColorNumber(uint16_t number, std::string* out);
// Appends `text` to *out with every mark replaced by its number in
// decimal, taken through `fonts` or `colors` (a page's numbers to the
// document's; null: the number itself, a number beyond the map 0).
void ResolveRtfTableNumbers(std::string_view text, const std::vector<uint16_t>* fonts,
                            const std::vector<uint16_t>* colors, std::string* out);
