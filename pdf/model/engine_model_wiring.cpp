#include "pdf/model/engine_model_wiring.h"

namespace {

EngineModelWiring& Wiring() {
  static EngineModelWiring wiring;
  return wiring;
}

}  // namespace

void SetEngineModelWiring(const EngineModelWiring& wiring) { Wiring() = wiring; }

const EngineModelWiring& GetEngineModelWiring() { return Wiring(); }
