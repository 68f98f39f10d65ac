#include "platform/sysfonts/freetype_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sysfonts {

void* FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) created = nullptr;
    return created;
  }();
  return library;
}

std::mutex& FreeTypeLibraryMutex() {
  // A mutex has nothing to destroy: faces held by static objects still
  // close during exit.
  static std::mutex mutex;
  return mutex;
}

}  // namespace sysfonts
