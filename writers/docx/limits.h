#pragma once

// Limits of the Word writer's page path against hostile pages.

#include <cstdint>

namespace docx_limits {

// The largest picture file a page may hand over (bytes); a larger one is
// not stored.
inline constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;

}  // namespace docx_limits
