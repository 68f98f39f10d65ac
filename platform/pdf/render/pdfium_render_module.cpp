#include "platform/pdf/render/pdfium_render_module.h"

std::unique_ptr<IPdfiumModule> CPdfiumRenderModule::Create(PdfiumModuleKind kind) {
  if (kind != PdfiumModuleKind::kRender) return nullptr;
  return std::make_unique<CPdfiumRenderModule>();
}

void CPdfiumRenderModule::RegisterModule() {
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kRender, &CPdfiumRenderModule::Create);
}
