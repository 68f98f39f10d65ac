#pragma once

// Size arithmetic for allocations whose counts come from document data.

#include <cstddef>

namespace textutil {

// count x size in bytes; throws std::bad_alloc when the product does not
// fit size_t.
size_t CheckedSize(size_t count, size_t size);

// a + b; throws std::bad_alloc when the sum does not fit size_t.
size_t CheckedAdd(size_t a, size_t b);

}  // namespace textutil
