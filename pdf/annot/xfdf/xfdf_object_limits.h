#pragma once

// Limits of the appearance object data against hostile graphs and payloads.

#include <cstddef>

namespace xfdf_object_limits {

// Deepest nesting of containers written into one payload; a deeper graph
// fails the whole appearance. Below the XML nesting limit of the reader.
inline constexpr size_t kMaxObjectDepth = 128;

// Largest decoded stream taken from the platform for a filtered read.
inline constexpr size_t kMaxDecodedStreamBytes = size_t{1} << 30;

}  // namespace xfdf_object_limits
