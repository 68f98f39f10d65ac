#pragma once

// Case folding of font names for comparisons that ignore case. Internal to
// the installed-fonts layer.

#include <string>
#include <string_view>

namespace sysfonts {

// The full Unicode case folding of a UTF-8 name; empty when the text is not
// well-formed UTF-8.
std::string FoldName(std::string_view utf8);

}  // namespace sysfonts
