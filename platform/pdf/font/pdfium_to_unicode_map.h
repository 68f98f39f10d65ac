#pragma once

// CPdfiumToUnicodeMap: a font's ToUnicode CMap, mapping character codes to
// Unicode text. It reads bfchar and bfrange definitions (the array form
// included); a target may hold several characters, written as UTF-16BE
// with surrogate pairs. Codes are keyed by value, whatever length the
// program wrote them with. A later definition of a code replaces an
// earlier one. Ranges are cut to the CMap range limit. The target of a
// single code made of two or more byte-swapped ASCII letters (0x6600 0x6900)
// is read as those letters ("fi"); a ligature written that way would
// otherwise read as CJK characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_code_range_map.h"

class CPdfiumToUnicodeMap {
 public:
  // Parses a ToUnicode program. Damaged programs keep the mappings read
  // before the damage; an empty or unreadable one gives an empty map.
  explicit CPdfiumToUnicodeMap(std::span<const uint8_t> program);

  // The text of a code; empty when the map has none.
  std::u32string Lookup(uint32_t code) const;
  // The lowest code whose text is exactly this one character; nullopt
  // when no code maps to it.
  std::optional<uint32_t> ReverseLookup(char32_t unicode) const;
  // True when the map holds no mapping.
  bool IsEmpty() const { return ranges_.empty(); }
  // The number of mapped ranges, single codes included.
  size_t GetRangeCount() const { return ranges_.ranges().size(); }
  // The mapped code ranges, disjoint and sorted by their first code.
  const std::vector<PdfiumCodeRange>& GetRanges() const { return ranges_.ranges(); }

 private:
  friend class CPdfiumToUnicodeParser;

  // Maps codes low..high to the text, its last character counting up;
  // false once the map is full.
  bool AddMapping(uint32_t low, uint32_t high, std::u32string text);

  CPdfiumCodeRangeMap ranges_;            // code -> target index
  std::vector<std::u32string> targets_;  // the last character counts up within a range
};
