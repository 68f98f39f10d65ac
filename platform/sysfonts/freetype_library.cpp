#include "platform/sysfonts/freetype_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdlib>

namespace sysfonts {

namespace {

void* Allocate(FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); }
void Free(FT_Memory, void* block) { std::free(block); }
void* Reallocate(FT_Memory, long, long size, void* block) { return std::realloc(block, static_cast<size_t>(size)); }

// FreeType's allocator record. It is static, not FT_New_Memory's heap
// record, because FT_Done_FreeType frees that record even while faces
// still hold the library; FT_Done_Library alone frees the library only
// when its last reference goes.
FT_MemoryRec_ g_memory = {nullptr, Allocate, Free, Reallocate};

// The library once made, kept after the holder has let go so that faces
// still open can drop their references.
FT_Library g_library = nullptr;

// The library's first reference, dropped at exit or unload. Every face
// takes another (FaceMadeLocked), so a face closed by a static destroyed
// later still finds its library.
struct LibraryHolder {
  FT_Library library = nullptr;
  LibraryHolder() {
    if (FT_New_Library(&g_memory, &library) != 0) {
      library = nullptr;
      return;
    }
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    g_library = library;
  }
  ~LibraryHolder() {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    if (library) FT_Done_Library(library);
    library = nullptr;
  }
};

LibraryHolder& Holder() {
  static LibraryHolder holder;
  return holder;
}

}  // namespace

void* FreeTypeLibrary() { return Holder().library; }

std::mutex& FreeTypeLibraryMutex() {
  // A mutex has nothing to destroy: faces held by static objects still
  // close during exit.
  static std::mutex mutex;
  return mutex;
}

void FaceMadeLocked() {
  if (g_library) FT_Reference_Library(g_library);
}

void DoneFaceLocked(void* face) {
  if (!face) return;
  FT_Done_Face(static_cast<FT_Face>(face));
  if (g_library) FT_Done_Library(g_library);
}

}  // namespace sysfonts
