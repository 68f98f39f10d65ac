#pragma once

// Bounds of the PDF/A conversion on hostile input.

#include <cstddef>
#include <cstdint>

// A Metadata stream is read only when its stored data is at most 10 MiB.
inline constexpr int64_t kPdfAMaxMetadataStoredSize = 0xA00000;
// Its decoded packet may not grow past 64 MiB.
inline constexpr size_t kPdfAMaxMetadataDecodedSize = size_t{64} << 20;
