#include "lib/embed_wiring.h"

#include "fonts/embed/font_resubsetter.h"
#include "pdf/model/engine_model_wiring.h"

void WireFontEmbedders() {
  EngineModelWiring model = GetEngineModelWiring();
  model.resubsetFonts = &ResubsetDocumentFonts;
  SetEngineModelWiring(model);
}
