#include "lib/embed_wiring.h"

#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/font_resubsetter.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "pdf/model/engine_model_wiring.h"

namespace {

// A new embedder of the font with its font objects made.
CFontEmbedder* NewFontEmbedder(CPdfiumFont* font, bool cff) {
  if (!font) return nullptr;
  CFontEmbedder* embedder =
      cff ? static_cast<CFontEmbedder*>(new CCffFontEmbedder(font)) : new CTrueTypeFontEmbedder(font);
  embedder->CreateFontObjects();
  return embedder;
}

bool EmbedFontText(CFontEmbedder* embedder, const CPdfiumWideString& text) {
  if (!embedder) return false;
  embedder->AddCharacters(text);
  return embedder->EmbedFontFile();
}

void DeleteFontEmbedder(CFontEmbedder* embedder) { delete embedder; }

}  // namespace

void WireFontEmbedders() {
  EngineModelWiring model = GetEngineModelWiring();
  model.resubsetFonts = &ResubsetDocumentFonts;
  model.newFontEmbedder = &NewFontEmbedder;
  model.embedFontText = &EmbedFontText;
  model.deleteFontEmbedder = &DeleteFontEmbedder;
  SetEngineModelWiring(model);
}
