#include "tests/pdf/model/library_wiring_scope.h"

#include "lib/library_wiring.h"

namespace model_test {

namespace {

// The entries the library installs, taken once.
const EngineModelWiring& LibraryWiring() {
  static const EngineModelWiring wiring = [] {
    const EngineModelWiring before = GetEngineModelWiring();
    WireLibrary();
    const EngineModelWiring after = GetEngineModelWiring();
    SetEngineModelWiring(before);
    return after;
  }();
  return wiring;
}

}  // namespace

LibraryWiringScope::LibraryWiringScope() : saved_(GetEngineModelWiring()) { SetEngineModelWiring(LibraryWiring()); }

LibraryWiringScope::~LibraryWiringScope() { SetEngineModelWiring(saved_); }

}  // namespace model_test
