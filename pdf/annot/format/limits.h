#pragma once

// Limits of the XFDF and rich-text readers against hostile input.

#include <cstddef>
#include <cstdint>

namespace xfdf_limits {

// Deepest element nesting an XML text may have before it is parsed; the
// XML parser recurses once per level.
inline constexpr size_t kMaxXmlDepth = 256;

// Largest XFDF file the reader loads.
inline constexpr uint64_t kMaxXfdfFileBytes = uint64_t{1} << 31;

}  // namespace xfdf_limits
