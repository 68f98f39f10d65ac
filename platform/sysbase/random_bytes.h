#pragma once

// Bytes from the kernel's random source (getrandom), the one source of
// randomness for names and identifiers.

#include <cstddef>

namespace sysbase {

// Fills `size` bytes; false when the kernel could not supply them.
bool FillRandomBytes(void* buffer, size_t size);

}  // namespace sysbase
