#include "lib/font_wiring.h"

#include "api/pdf_factory_wiring.h"
#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/font_resubsetter.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/font_mapper.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/pdf_font_style.h"
#include "fonts/system/mac_system_font_info.h"
#include "pdf/model/engine_model_wiring.h"
#include "platform/pdf/font/pdfium_font_manager.h"

namespace {

void* NewSystemFontSource() { return new CMacSystemFontInfo(); }

std::shared_ptr<void> NewFontMapper() { return CFontMapper::Create(); }

void AttachFontMapper(const std::shared_ptr<void>& mapper) {
  if (CPdfiumFontManager* manager = CPdfiumFontManager::Get()) {
    manager->SetExternalMapper(static_cast<CFontMapper*>(mapper.get()));
  }
}

bool HasInstalledFontCatalog() { return CInstalledFontCatalog::Get(false) != nullptr; }

// The embedders of the document's resource cache: CFF for CID fonts with
// CFF outlines, TrueType otherwise, with their font objects made.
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

void WireFonts(PdfFactoryWiring& wiring) {
  wiring.systemFontSource = &NewSystemFontSource;
  wiring.createFontMapper = &NewFontMapper;
  wiring.attachFontMapper = &AttachFontMapper;
  wiring.releaseFontMapper = &CFontMapper::Release;
  wiring.hasInstalledFontCatalog = &HasInstalledFontCatalog;

  EngineModelWiring model = GetEngineModelWiring();
  model.isPdfFontBold = &IsPdfFontBold;
  model.isPdfFontItalic = &IsPdfFontItalic;
  model.resubsetFonts = &ResubsetDocumentFonts;
  model.newFontEmbedder = &NewFontEmbedder;
  model.embedFontText = &EmbedFontText;
  model.deleteFontEmbedder = &DeleteFontEmbedder;
  SetEngineModelWiring(model);
}
