#pragma once

// Reading and writing one raw sprm, and the operand-size check of a raw
// sprm whose code gives a fixed size.

#include <array>
#include <cstdint>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

// Operand bytes by spra (bits 13-15 of the code); spra 6 is variable.
inline constexpr std::array<int32_t, 8> kSpraOperandSizes = {1, 1, 2, 4, 2, 2, 0, 3};

// Reads one sprm at the stream's position into `sprm`, replacing its
// operand: the code, then the operand that spra gives; for spra 6 the count
// byte and as many bytes as it says (for 0xD608 sprmTDefTable a 16-bit
// count, one more than the bytes that follow it). A count byte of 255 on 0xC615 throws std::exception, with the
// stream after the count. Bytes the stream does not deliver stay zero.
// Nothing without a stream.
void ReadRawSprm(RawSprm& sprm, const std::shared_ptr<IBinaryStream>& stream);

// Writes the code (least significant byte first) and the operand bytes.
// Nothing without a stream.
void WriteRawSprm(const RawSprm& sprm, const std::shared_ptr<IBinaryStream>& stream);

// For a fixed-size code: an empty operand becomes that many zero bytes,
// and an operand of another length throws std::exception. Nothing for
// spra 6.
void CheckOperandSize(RawSprm& sprm);

}  // namespace doc97
