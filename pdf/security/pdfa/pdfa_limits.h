#pragma once

// Bounds of the PDF/A conversion on hostile input.

#include <cstddef>
#include <cstdint>

// A Metadata stream is read only when its stored data is at most 10 MiB.
inline constexpr int64_t kPdfAMaxMetadataStoredSize = 0xA00000;
// Its decoded packet may not grow past 64 MiB.
inline constexpr size_t kPdfAMaxMetadataDecodedSize = size_t{64} << 20;

// The most actions filtered for one action entry, and the deepest Next
// nesting followed; a chain that goes on is cut there.
inline constexpr size_t kPdfAMaxActionVisits = 65536;
inline constexpr size_t kPdfAMaxActionDepth = 256;
// The deepest outline nesting walked.
inline constexpr size_t kPdfAMaxOutlineDepth = 256;
// The deepest nesting of direct objects the object sweep descends into.
inline constexpr size_t kPdfAMaxSweepDepth = 512;
