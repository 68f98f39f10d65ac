#pragma once

// Limits of the installed-font helpers against damaged font files.

#include <cstddef>
#include <cstdint>

namespace fonts_system_limits {

// Faces tried in one font file when looking for a font's face index.
inline constexpr uint32_t kMaxFacesPerFile = 1024;

// Named instances tried in one variable face.
inline constexpr uint32_t kMaxNamedInstances = 4096;

// Characters kept of one naming-table record.
inline constexpr size_t kMaxNameRecordChars = 32768;

// Code points in one run of a face's character coverage.
inline constexpr uint32_t kMaxRunLength = 65535;

}  // namespace fonts_system_limits
