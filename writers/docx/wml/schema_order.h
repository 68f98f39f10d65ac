#pragma once

// Where a child element stands among its siblings: every WordprocessingML
// parent the model builds has its ECMA-376 sequence in
// tools/wml_tables.txt, and each child gets the place of its name in that
// sequence as its order key. Children of one choice group share a place and
// keep the order in which they were added.

#include <cstdint>
#include <string_view>

namespace wml {

// The key of a child whose parent's sequence does not name it: after every
// named child.
inline constexpr uint16_t kUnlistedChildKey = 0xFFFF;

// The order key of `child` (a qualified name such as "w:jc") under `parent`:
// its place, counted from 1, in the parent's sequence; kUnlistedChildKey
// for a child the sequence does not name; 0 (call order) for a parent
// without a sequence, such as the VML elements.
uint16_t ChildOrderKey(std::string_view parent, std::string_view child);

}  // namespace wml
