/*
 * Keeps one shared hook table in a function-local static, empty until a filled one is copied in.
 */
#include "pdf/api/artifact_element_wiring.h"

namespace {

ArtifactElementWiring& Table() {
  static ArtifactElementWiring table;
  return table;
}

}  // namespace

void SetArtifactElementWiring(const ArtifactElementWiring& wiring) { Table() = wiring; }
const ArtifactElementWiring& GetArtifactElementWiring() { return Table(); }
