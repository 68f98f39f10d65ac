#pragma once

// Limits of the Word writer's page path against hostile pages.

#include <cstdint>

namespace docx_limits {

// The largest picture file a page may hand over (bytes); a larger one is
// not stored.
inline constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;

// The picture bytes a package holds in memory until it is saved; pictures
// handed over in memory beyond them are written into the working folder.
inline constexpr uint64_t kMaxHeldPictureBytes = uint64_t{32} << 20;

}  // namespace docx_limits
