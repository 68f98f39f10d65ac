#pragma once

// Test-only control of which fonts count as installed, so that results do
// not depend on the machine's fonts. The product always uses the system's
// fontconfig configuration.

#include <string>
#include <vector>

namespace sysfonts {

// From now on only these font files are installed: a private fontconfig
// configuration with no system configuration, cache or environment. Fonts
// made earlier keep working. False, changing nothing, when a file does not
// load as a font.
bool UseFontFiles(const std::vector<std::string>& paths);

// Returns to the system's installed fonts.
void UseSystemFonts();

}  // namespace sysfonts
