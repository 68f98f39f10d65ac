#include "platform/pdf/font/pdfium_cmap_module.h"

#include "platform/pdf/font/pdfium_embedded_cmaps.h"

namespace {

constexpr PdfiumModuleKind kCMapKinds[] = {PdfiumModuleKind::kCMapGB1, PdfiumModuleKind::kCMapJapan1,
                                           PdfiumModuleKind::kCMapCNS1, PdfiumModuleKind::kCMapKorea1};

}  // namespace

bool CPdfiumCMapModule::Start(CPdfiumModuleManager& manager) {
  return CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(collection_);
}

void CPdfiumCMapModule::Stop() { CPdfiumEmbeddedCMaps::UnloadEmbeddedCMaps(collection_); }

std::unique_ptr<IPdfiumModule> CPdfiumCMapModule::Create(PdfiumModuleKind kind) {
  switch (kind) {
    case PdfiumModuleKind::kCMapGB1:
      return std::make_unique<CPdfiumCMapModule>(PdfiumCidCollection::kGB1);
    case PdfiumModuleKind::kCMapJapan1:
      return std::make_unique<CPdfiumCMapModule>(PdfiumCidCollection::kJapan1);
    case PdfiumModuleKind::kCMapCNS1:
      return std::make_unique<CPdfiumCMapModule>(PdfiumCidCollection::kCNS1);
    case PdfiumModuleKind::kCMapKorea1:
      return std::make_unique<CPdfiumCMapModule>(PdfiumCidCollection::kKorea1);
    default:
      return nullptr;
  }
}

void CPdfiumCMapModule::RegisterModules() {
  for (PdfiumModuleKind kind : kCMapKinds) CPdfiumModuleManager::RegisterModule(kind, &CPdfiumCMapModule::Create);
}
