#pragma once

// The operating-system version, from the kernel release.

#include <cstdint>

namespace sysbase {

struct OsVersion {
  int64_t major = 0;
  int64_t minor = 0;
  int64_t patch = 0;
};

// The leading numbers of the kernel release (uname), e.g. "6.1.0-18-amd64"
// gives 6, 1, 0; missing parts are 0, all 0 when uname fails.
OsVersion GetOsVersion();

// Reads up to three dot-separated numbers from the start of `release`.
OsVersion ParseOsRelease(const char* release);

}  // namespace sysbase
