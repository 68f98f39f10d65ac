#pragma once

// Caps that the sheet grid builder applies to hostile pages.

#include <cstdint>

namespace sheet_limits {

// Sheet cells (rows x columns) one page's grid may have. A page whose
// lines would give more fails as out of memory before any cell is made.
inline constexpr uint64_t kMaxSheetCells = uint64_t{1} << 19;

}  // namespace sheet_limits
