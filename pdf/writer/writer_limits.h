#pragma once

// Limits of the PDF writing library against hostile sizes. Every file of
// pdf/writer takes its caps from here, so that each bound is stated once.

#include <cstddef>
#include <cstdint>

namespace writer_limits {

// The largest data block of one byte buffer (its capacity is a 32-bit
// count). Growth saturates here; a need beyond it fails.
inline constexpr uint64_t kMaxBufferCapacity = UINT32_MAX;

// A formatted append whose text the C library cannot measure grows the
// buffer step by step up to this capacity, then gives up.
inline constexpr uint64_t kMaxUnmeasuredFormatCapacity = uint64_t{1} << 30;

// Reading a whole source into memory: data beyond this size are refused
// when they are also more than kReadAllHintFactor times the caller's hint.
inline constexpr uint64_t kReadAllGuardSize = uint64_t{100} << 20;
inline constexpr uint64_t kReadAllHintFactor = 200;

// The window of buffered sources and filter sources.
inline constexpr size_t kSourceWindowSize = 4096;

// The largest output offset the writer hands out: what the ten digits of a
// cross-reference table entry can hold. A write that would need a larger
// one fails.
inline constexpr uint64_t kMaxWrittenOffset = 9999999999;

// The largest offset at which the sequential file writer begins an object
// or a cross-reference section: the entries of its files hold 32 bits.
inline constexpr uint64_t kMaxSequentialOffset = UINT32_MAX;

}  // namespace writer_limits

// Longest Parent chain the form layer follows when it builds a field's
// dotted name; a chain that returns to a node already seen also ends there.
inline constexpr size_t kMaxFieldParentDepth = 1024;
