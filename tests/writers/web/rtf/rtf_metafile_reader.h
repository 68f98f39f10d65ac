#pragma once

// Reading back the Windows metafile pictures of RTF in the tests: the
// header, the record chain up to its end record, and what the records
// set up and fill.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rtf_test {

struct Metafile {
  // The header's size and largest record match the records, which run to
  // an end record that closes the data.
  bool valid = false;
  int mapMode = 0, windowX = -1, windowY = -1, windowWidth = 0, windowHeight = 0;
  // 1 alternate (even-odd), 2 winding.
  int fillMode = 0;
  int brushStyle = -1, penStyle = -1;
  // 0x00BBGGRR.
  uint32_t brushColor = 0;
  int selected = 0, deleted = 0;
  std::vector<std::vector<std::pair<int, int>>> polygons;
};

// The metafile of the first "\wmetafile8" picture at or after `from`: its
// hexadecimal digits run from the line after the control words to "}".
inline Metafile ReadMetafile(const std::string& rtf, size_t from = 0) {
  Metafile out;
  const size_t at = rtf.find("\\wmetafile8", from);
  if (at == std::string::npos) return out;
  const size_t start = rtf.find('\n', at);
  const size_t end = rtf.find('}', at);
  if (start == std::string::npos || end == std::string::npos || start > end) return out;
  std::vector<uint8_t> bytes;
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (size_t i = start + 1; i + 1 < end; i += 2)
    bytes.push_back(static_cast<uint8_t>(digit(rtf[i]) * 16 + digit(rtf[i + 1])));
  std::vector<uint16_t> w;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) w.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
  if (w.size() < 9 || bytes.size() % 2 != 0) return out;
  auto dword = [&w](size_t i) { return static_cast<uint32_t>(w[i] | static_cast<uint32_t>(w[i + 1]) << 16); };
  if (w[0] != 1 || w[1] != 9 || w[2] != 0x0300 || dword(3) != w.size()) return out;
  uint32_t largest = 0;
  size_t i = 9;
  while (i + 3 <= w.size()) {
    const uint32_t size = dword(i);
    const uint16_t function = w[i + 2];
    if (size < 3 || i + size > w.size()) return out;
    largest = std::max(largest, size);
    const uint16_t* p = &w[i + 3];
    switch (function) {
      case 0x0103: out.mapMode = p[0]; break;
      case 0x020B: out.windowY = static_cast<int16_t>(p[0]), out.windowX = static_cast<int16_t>(p[1]); break;
      case 0x020C: out.windowHeight = static_cast<int16_t>(p[0]), out.windowWidth = static_cast<int16_t>(p[1]); break;
      case 0x0106: out.fillMode = p[0]; break;
      case 0x02FC:
        out.brushStyle = p[0];
        out.brushColor = static_cast<uint32_t>(p[1] | static_cast<uint32_t>(p[2]) << 16);
        break;
      case 0x02FA: out.penStyle = p[0]; break;
      case 0x012D: ++out.selected; break;
      case 0x01F0: ++out.deleted; break;
      case 0x0538: {
        size_t q = 1 + p[0];
        for (uint16_t k = 0; k < p[0]; ++k) {
          std::vector<std::pair<int, int>> polygon;
          for (uint16_t n = 0; n < p[1 + k]; ++n, q += 2)
            polygon.emplace_back(static_cast<int16_t>(p[q]), static_cast<int16_t>(p[q + 1]));
          out.polygons.push_back(polygon);
        }
        if (q + 3 != size) return out;
        break;
      }
      default: break;
    }
    i += size;
    if (function == 0) {
      out.valid = size == 3 && i == w.size() && largest == dword(6) && w[5] == 2 && w[8] == 0;
      return out;
    }
  }
  return out;
}

// Twice the signed area of a polygon.
inline double TwiceArea(const std::vector<std::pair<int, int>>& polygon) {
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    area += static_cast<double>(a.first) * b.second - static_cast<double>(b.first) * a.second;
  }
  return area;
}

}  // namespace rtf_test
