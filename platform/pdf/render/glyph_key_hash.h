#pragma once

// The hash of a glyph mask's key past its font: the glyph's code, the four
// values of its device matrix bit for bit and its sub-pixel step, mixed
// into `seed` (the font's part). Shared by the document's glyph cache and
// the glyphs the copies of one file share, whose keys differ only in how
// they name the font.

#include <cstddef>
#include <cstdint>
#include <cstring>

inline size_t MixGlyphKey(size_t seed, uint32_t code, float a, float b, float c, float d, uint8_t subX,
                          uint8_t subY) {
  auto mix = [&seed](uint64_t v) { seed ^= v + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); };
  auto bits = [](float v) {
    uint32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
  };
  mix(code);
  mix(bits(a));
  mix(bits(b));
  mix(bits(c));
  mix(bits(d));
  mix(subX * 16u + subY);
  return seed;
}
