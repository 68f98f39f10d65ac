#pragma once

// hh:charProperties: the header's character properties.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

// What one hh:charPr entry holds.
struct CharPrValues {
  int32_t id = 0;
  int32_t height = 1000;
  uint8_t textColor[3] = {0, 0, 0};
  uint8_t shadeColor[3] = {255, 255, 255};
  // "#FFFFFFFF" for the built-in entries instead of shadeColor.
  bool builtInShade = false;
  int32_t fontRef = 0;
  int32_t spacing = 0;
  bool italic = false;
  bool bold = false;
  bool underline = false;
  bool strikeout = false;
};

class CCharProperties : public CElement {
 public:
  using CElement::CElement;
  // Entries 0 to 3.
  void AddDefaults() const;
  // Appends one hh:charPr with its children.
  void AddCharPr(const CharPrValues& values) const;
};

}  // namespace hwpx::owpml
