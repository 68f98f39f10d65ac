#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes data for RunLengthDecode: runs of two or more equal bytes become
// repeat runs, the rest literal runs of at most 128 bytes, followed by the
// end marker 128. Returns the encoded bytes (just the marker for empty input).
std::vector<uint8_t> PdfiumRunLengthEncode(const uint8_t* data, size_t size);
