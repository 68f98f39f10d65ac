#pragma once

// sfnt::Font: a TrueType (sfnt) font program held in memory, the first
// font of the data, with the few operations the re-subsetting of embedded
// programs needs: its tables, the glyph count its loca table gives, a
// subset to a set of glyph indices that keeps every glyph's index, and its
// bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace sfnt {

// A table tag from its four characters.
constexpr uint32_t MakeTag(char a, char b, char c, char d) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) | static_cast<uint8_t>(d);
}

class Font {
 public:
  // The first font of `size` bytes (copied); null when they hold no font
  // with tables.
  static std::unique_ptr<Font> Load(const uint8_t* data, size_t size);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  size_t TableCount() const;
  bool HasTable(uint32_t tag) const;
  // The number of glyphs the loca table holds offsets for (its entries
  // less one, by head's indexToLocFormat); 0 without loca or head.
  uint32_t LocaGlyphCount() const;

  // A subset holding the glyphs of `glyphs` (glyph 0 and the components
  // of composite glyphs always), every glyph at its old index and the
  // others empty, without the layout tables (GSUB, GPOS, GDEF, BASE,
  // JSTF, MATH); the character map keeps the entries of the kept glyphs.
  // Null when the subset cannot be made.
  std::unique_ptr<Font> SubsetKeepingGlyphIds(const std::set<uint32_t>& glyphs) const;

  // The font's bytes.
  std::vector<uint8_t> Serialize() const;

 private:
  struct Data;
  explicit Font(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

}  // namespace sfnt
