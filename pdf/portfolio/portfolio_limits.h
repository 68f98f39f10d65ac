#pragma once

// Bounds on the folder trees that portfolios load from documents they did
// not make.

#include <cstddef>

namespace portfolio_limits {

// Folders nested deeper than this are not loaded.
inline constexpr int kMaxFolderDepth = 256;
// At most this many folders are loaded from one collection.
inline constexpr size_t kMaxFolders = size_t{1} << 16;

}  // namespace portfolio_limits
