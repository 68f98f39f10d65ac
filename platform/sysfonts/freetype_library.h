#pragma once

// The process-wide FreeType library shared by the installed-fonts layer and
// the PDF platform's font manager.

#include <mutex>

namespace sysfonts {

// The FT_Library (as an opaque pointer), created on first use. Null only
// when FreeType cannot start. The library is released when the process
// ends or the shared library is unloaded, and freed once the last face
// made from it is done.
void* FreeTypeLibrary();

// Guards face creation and destruction on the shared library: hold it
// around FT_New_Face, FT_Open_Face, FT_Reference_Face, FT_Done_MM_Var and
// the two calls below.
std::mutex& FreeTypeLibraryMutex();

// With the mutex held, after each face made or referenced on the shared
// library: the face keeps the library alive.
void FaceMadeLocked();

// With the mutex held: FT_Done_Face on a face counted by FaceMadeLocked,
// then the library's reference for it is dropped. Null does nothing.
void DoneFaceLocked(void* face);

}  // namespace sysfonts
