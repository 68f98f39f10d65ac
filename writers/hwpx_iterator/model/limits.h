#pragma once

// Limits of the HWPX writer for hostile input.

namespace hwpx_iterator {

// Deepest element tree that ToXml, ReadXml, Clone and Equals walk; deeper
// children are left out.
inline constexpr int kMaxHwpxNodeDepth = 256;

}  // namespace hwpx_iterator
