#pragma once

// Limits on the settings documents the readers take from stored files.

#include <cstddef>

// The largest settings document a reader parses; longer texts fail.
inline constexpr size_t kMaxSettingsXmlBytes = size_t{16} << 20;

// The deepest element nesting a reader accepts; deeper documents fail
// before they reach the recursive parser.
inline constexpr int kMaxSettingsXmlDepth = 64;
