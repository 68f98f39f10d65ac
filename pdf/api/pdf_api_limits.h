#pragma once

// Limits of the public document objects against hostile input.

#include <cstddef>

namespace pdf_api_limits {

// Largest decoded PDF stream a memory stream holds.
inline constexpr size_t kMaxDecodedStreamBytes = size_t{256} << 20;

}  // namespace pdf_api_limits
