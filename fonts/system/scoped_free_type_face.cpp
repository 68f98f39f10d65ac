/*
 * Opens a FreeType face from a path or from memory and closes it on destruction. Each FreeType
 * call and the matching note to sysfonts happen under the shared library mutex, which the
 * functions ending in Locked expect to be held.
 */
#include "fonts/system/scoped_free_type_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "platform/sysfonts/freetype_library.h"

CScopedFreeTypeFace::CScopedFreeTypeFace(const std::string& path, long index) {
  auto library = static_cast<FT_Library>(sysfonts::FreeTypeLibrary());
  if (!library || path.empty()) return;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  if (FT_New_Face(library, path.c_str(), index, &face_) != 0) {
    // Null is the only mark of failure; get() and the destructor rely on it.
    face_ = nullptr;
  } else {
    sysfonts::FaceMadeLocked();
  }
}

CScopedFreeTypeFace::CScopedFreeTypeFace(const std::vector<uint8_t>& bytes, long index) {
  auto library = static_cast<FT_Library>(sysfonts::FreeTypeLibrary());
  if (!library || bytes.empty()) return;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face_) != 0) {
    face_ = nullptr;
  } else {
    sysfonts::FaceMadeLocked();
  }
}

CScopedFreeTypeFace::~CScopedFreeTypeFace() {
  if (!face_) return;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  sysfonts::DoneFaceLocked(face_);
}
