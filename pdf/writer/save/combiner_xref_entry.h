#pragma once

// CCombinerXRefEntry: one entry of a sequentially written file's
// cross-reference: the type (the character 'f', 'n' or 'o', or the code 1
// in use, 2 in an object stream, anything else free), the generation and
// the offset. For an object inside an object stream the generation holds
// its index there and the offset the object stream's number.

#include <cstdint>

struct CCombinerXRefEntry {
  uint8_t type = 0;
  uint16_t generation = 0;
  uint32_t offset = 0;
};

// The character a classic cross-reference table writes for the type: 'n'
// for 'n' and 1, 'o' for 'o' and 2, 'f' for anything else.
inline char CombinerXRefTypeChar(uint8_t type) {
  if (type == 'n' || type == 1) return 'n';
  if (type == 'o' || type == 2) return 'o';
  return 'f';
}
