#include "lib/font_wiring.h"

#include "api/pdf_factory_wiring.h"
#include "fonts/font_mapper.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/system/mac_system_font_info.h"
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

}  // namespace

void WireFonts(PdfFactoryWiring& wiring) {
  wiring.systemFontSource = &NewSystemFontSource;
  wiring.createFontMapper = &NewFontMapper;
  wiring.attachFontMapper = &AttachFontMapper;
  wiring.releaseFontMapper = &CFontMapper::Release;
  wiring.hasInstalledFontCatalog = &HasInstalledFontCatalog;
}
