#include "platform/pdf/page/pdfium_page_module.h"

#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/page/pdfium_type3_form.h"

bool CPdfiumPageModule::Start(CPdfiumModuleManager& manager) {
  CPdfiumType3Font::SetFormLoader(&PdfiumLoadType3Form);
  return true;
}

void CPdfiumPageModule::Stop() { CPdfiumType3Font::SetFormLoader(nullptr); }

std::unique_ptr<IPdfiumModule> CPdfiumPageModule::Create(PdfiumModuleKind kind) {
  if (kind != PdfiumModuleKind::kPage) return nullptr;
  return std::make_unique<CPdfiumPageModule>();
}

void CPdfiumPageModule::RegisterModule() {
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kPage, &CPdfiumPageModule::Create);
}
