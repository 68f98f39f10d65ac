#pragma once

// Names of the line ends and arrows of a drawing object's outline, by the
// codes its line property word holds. A code outside a table gives "".

#include <cstdint>

namespace hwpx_iterator {

// 0 "ROUND", 1 "FLAT".
const char* GetLineCapName(uint32_t code);
// 0 "NONE" ... 8 "SOLID_RECTANGLE"; head and tail alike.
const char* GetArrowStyleName(uint32_t code);
// 0 "SMALL_SMALL" ... 8 "LARGE_LARGE"; head and tail alike.
const char* GetArrowSizeName(uint32_t code);

}  // namespace hwpx_iterator
