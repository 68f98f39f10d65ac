#include <malloc.h>

#include "api/last_error.h"
#include "api/pdf_factory.h"
#include "lib/library_wiring.h"

namespace {

// Made before the library's other statics and so destroyed after them, when
// the library is unloaded or the process ends. A conversion's freed memory
// stays in the allocator's heap, which the allocator does not hand back
// while a few small blocks sit above it; the trim returns those free pages,
// so a server that loads and unloads the library does not keep a heap sized
// for its largest conversion.
struct CUnloadTrim {
  ~CUnloadTrim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
};
__attribute__((init_priority(101))) CUnloadTrim g_unloadTrim;

}  // namespace

// The library's entry point: wires the factory on first use, then hands out
// the static factory with one reference (starting the library on the first
// reference). Never null.
extern "C" __attribute__((visibility("default"))) IPdfFactory* CreateFactory() {
  WireLibrary();
  return CreateFactoryInternal();
}
