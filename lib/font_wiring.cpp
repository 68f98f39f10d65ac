#include "lib/font_wiring.h"

#include "api/pdf_factory_wiring.h"
#include "fonts/font_mapper.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/pdf_font_embedder_source.h"
#include "fonts/pdf_font_style.h"
#include "fonts/system/mac_system_font_info.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/pdf_resource_cache.h"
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

// The font layer's embedders come from the document's resource cache,
// which makes and keeps one per font.
CFontEmbedder* ResourceCacheEmbedder(CEngineDocument& document, CPdfiumFont* font, const CPdfiumWideString& text) {
  CPdfResourceCache* cache = document.GetResourceCache();
  return cache ? cache->GetFontEmbedder(font, text) : nullptr;
}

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
  SetEngineModelWiring(model);
  SetPdfFontEmbedderSource(&ResourceCacheEmbedder);
}
