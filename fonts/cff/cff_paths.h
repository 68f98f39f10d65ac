#pragma once

// Output paths of the CFF file forms.

#include <string>

namespace cff {

// The path with the extension of its file name replaced by `extension`
// (appended when the name has none); dots in folder names are left alone.
std::string ChangeExtension(const std::string& path, const std::string& extension);

}  // namespace cff
