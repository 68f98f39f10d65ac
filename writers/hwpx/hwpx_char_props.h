#pragma once

// CHwpxCharProps: the character properties a run builder collects; runs
// with equal records share one header entry.

#include <cstdint>
#include <string>

namespace hwpx {

struct CHwpxCharProps {
  std::wstring faceName;
  int32_t fontSize = 0;
  // flag, red, green, blue
  uint8_t textColor[4] = {0, 0, 0, 0};
  uint8_t shadingColor[4] = {0, 0, 0, 0};
  uint8_t italic = 0;
  uint8_t bold = 0;
  uint8_t underline = 0;
  uint8_t strikeout = 0;
  int32_t spacing = 0;

  bool operator==(const CHwpxCharProps& other) const = default;
};

}  // namespace hwpx
