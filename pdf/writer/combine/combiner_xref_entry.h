#pragma once

// One row of the combined file's cross-reference table: 'f' free, 'n' an
// object written in the file, 'o' an object inside an object stream. For
// 'o' the generation field holds the index inside the object stream and
// the offset field the object stream's number. Offsets are 64-bit here;
// the row writer refuses values that do not fit its four bytes.

#include <cstdint>

struct CCombinerXRefEntry {
  uint8_t type = 'f';
  uint16_t generation = 0;
  uint64_t offset = 0;
};
