#include "platform/sysfonts/font_files_for_tests.h"

#include "platform/sysfonts/font_catalog.h"

namespace sysfonts {

bool UseFontFiles(const std::vector<std::string>& paths) { return FontCatalog::UseFontFiles(paths); }

void UseSystemFonts() { FontCatalog::UseSystemFonts(); }

}  // namespace sysfonts
