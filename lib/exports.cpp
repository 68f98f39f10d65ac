#include <dlfcn.h>
#include <malloc.h>

#include "api/last_error.h"
#include "api/pdf_factory.h"
#include "lib/library_wiring.h"

namespace {

// Made before the library's other statics and so destroyed after them, when
// the library is unloaded or the process ends.
struct CLibraryLifetime {
  // Cairo, pixman and fontconfig keep process-wide state they never free
  // (cairo's object pools and caches, pixman's implementation tables made at
  // load, fontconfig's font caches). Unloaded with this library, that state
  // would be lost and made again at each load; they stay loaded for the
  // process's life instead, so a host that loads and unloads the library
  // keeps one copy of it.
  CLibraryLifetime() {
    for (const char* name : {"libcairo.so.2", "libpixman-1.so.0", "libfontconfig.so.1"}) {
      if (void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
  }
  // A conversion's freed memory stays in the allocator's heap, which the
  // allocator does not hand back while a few small blocks sit above it; the
  // trim returns those free pages, so a server that loads and unloads the
  // library does not keep a heap sized for its largest conversion.
  ~CLibraryLifetime() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
};
__attribute__((init_priority(101))) CLibraryLifetime g_libraryLifetime;

}  // namespace

// The library's entry point: wires the factory on first use, then hands out
// the static factory with one reference (starting the library on the first
// reference). Never null.
extern "C" __attribute__((visibility("default"))) IPdfFactory* CreateFactory() {
  WireLibrary();
  return CreateFactoryInternal();
}
