#pragma once

// File identifiers of new files: the trailer's ID array of two 16-byte
// strings, filled from the system's random source.

#include <cstdint>

#include "pdf/writer/writer_object.h"

// The byte length of each identifier string.
inline constexpr uint32_t kFileIdentifierLength = 16;

// A new array of two independent 16-byte strings of random bytes, each
// byte in 0 to 254. "bad allocation" when an object cannot be made or the
// random source fails.
CWriterObject NewFileIdentifier();
// A new string object holding the bytes; "bad allocation" when none
// results.
CWriterObject MakeByteStringObject(const uint8_t* bytes, uint32_t length);
