#pragma once

// OpenWideFile: opens a file named by a wide path with the C library.

#include <cstdio>
#include <string>

namespace office97 {

// Converts the path and the first three characters of `mode` (fewer when
// it is shorter) to UTF-8 and opens the file; null when it cannot be
// opened or a text is not valid.
std::FILE* OpenWideFile(const std::wstring& path, const std::wstring& mode);

}  // namespace office97
