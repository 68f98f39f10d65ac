#pragma once

// Little-endian field readers and writers of the table-stream structures,
// and the back-patch of a count written before its body. Readers give 0
// for bytes the stream does not have.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/binary_stream.h"

namespace doc97 {

using Stream = std::shared_ptr<IBinaryStream>;

uint8_t ReadU8(IBinaryStream& stream);
uint16_t ReadU16(IBinaryStream& stream);
uint32_t ReadU32(IBinaryStream& stream);
void WriteU8(IBinaryStream& stream, uint8_t value);
void WriteU16(IBinaryStream& stream, uint16_t value);
void WriteU32(IBinaryStream& stream, uint32_t value);
void WriteBytes(IBinaryStream& stream, const std::vector<uint8_t>& bytes);

// Writes `size` bytes of `value` at `at` and returns to the position held
// before the call.
void PatchAt(IBinaryStream& stream, int64_t at, uint32_t value, int size);

}  // namespace doc97
