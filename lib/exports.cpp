#include "api/last_error.h"
#include "api/pdf_factory.h"
#include "lib/library_wiring.h"

// The library's entry point: wires the factory on first use, then hands out
// the static factory with one reference (starting the library on the first
// reference). Never null.
extern "C" __attribute__((visibility("default"))) IPdfFactory* CreateFactory() {
  WireLibrary();
  return CreateFactoryInternal();
}
