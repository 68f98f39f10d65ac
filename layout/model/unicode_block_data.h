#pragma once

// The rows of the Unicode block table, generated at build time from
// unicode-data's Blocks.txt and DerivedAge.txt (tools/gen_unicode_blocks.py).

#include <cstddef>
#include <cstdint>

struct UnicodeBlockRow {
  uint32_t index;
  uint32_t first;
  uint32_t last;
};

inline constexpr size_t kUnicodeBlockCount = 223;

extern const UnicodeBlockRow kUnicodeBlockRows[kUnicodeBlockCount];
