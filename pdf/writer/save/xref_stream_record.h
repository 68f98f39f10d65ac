#pragma once

// The 7-byte record of one object number in a cross-reference stream with
// W [1 4 2], and the PNG Up prediction the savers apply before
// compressing the records.

#include <cstdint>

#include "pdf/writer/byte_buffer.h"

// Appends the type byte, the four bytes of `field2` from the most
// significant down and the two low bytes of `field3`, the higher first.
// False when the buffer cannot grow.
bool AppendXRefStreamRecord(const ByteBufferHandle& buffer, uint8_t type, uint32_t field2, uint32_t field3);

// A new buffer holding `records` cut into rows of `columns` bytes, each
// row written as the filter byte 2 followed by every byte minus the byte
// above it (modulo 256; zeros above the first row): what a reader undoes
// for DecodeParms << /Predictor 12 /Columns columns >>. Empty when the
// size is no multiple of `columns` or the buffer cannot be made.
ByteBufferHandle PredictRowsUp(const ByteBufferHandle& records, uint32_t columns);
