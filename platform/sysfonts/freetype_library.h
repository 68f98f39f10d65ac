#pragma once

// The process-wide FreeType library shared by the installed-fonts layer and
// the PDF platform's font manager.

#include <mutex>

namespace sysfonts {

// The FT_Library (as an opaque pointer), created on first use and kept for
// the life of the process. Null only when FreeType cannot start.
void* FreeTypeLibrary();

// Guards face creation and destruction on the shared library: hold it
// around FT_New_Face, FT_Open_Face, FT_Done_Face and FT_Done_MM_Var.
std::mutex& FreeTypeLibraryMutex();

}  // namespace sysfonts
