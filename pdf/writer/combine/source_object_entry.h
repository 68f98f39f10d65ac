#pragma once

// What the combiner knows of one object number of the source being
// appended (index = source number), followed by entries the joins create.
//
// type: 'n' stored normally, 'f' free, 'o' in an object stream, 's' a
// stream, 'l' a stream's Length object, '?' an object a join took over or
// created (written from the pending objects), -1 a number the source's
// cross-reference does not list, 0 not yet classified.

#include <cstdint>

struct CSourceObjectEntry {
  uint8_t used = 0;
  int8_t type = 0;
  int32_t newNumber = 0;
  int32_t generation = 0;
  uint64_t offset = 0;
};
