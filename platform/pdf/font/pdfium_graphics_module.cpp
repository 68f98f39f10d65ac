#include "platform/pdf/font/pdfium_graphics_module.h"

#include "platform/pdf/font/pdfium_fontconfig_source.h"
#include "platform/pdf/font/pdfium_system_font_info.h"

bool CPdfiumGraphicsModule::Start(CPdfiumModuleManager& manager) {
  fontManager_ = std::make_unique<CPdfiumFontManager>();
  auto* source = static_cast<IPdfiumSystemFontInfo*>(manager.GetSystemFontSource());
  fontManager_->SetSystemFontInfo(source ? source : new CPdfiumFontconfigSource());
  return true;
}

void CPdfiumGraphicsModule::Stop() { fontManager_.reset(); }

CPdfiumFontManager* CPdfiumGraphicsModule::GetFontManager() {
  CPdfiumModuleManager* manager = CPdfiumModuleManager::Current();
  if (!manager) return nullptr;
  auto* module = static_cast<CPdfiumGraphicsModule*>(manager->GetModule(PdfiumModuleKind::kGraphics));
  return module ? module->GetManager() : nullptr;
}

std::unique_ptr<IPdfiumModule> CPdfiumGraphicsModule::Create(PdfiumModuleKind kind) {
  if (kind != PdfiumModuleKind::kGraphics) return nullptr;
  return std::make_unique<CPdfiumGraphicsModule>();
}

void CPdfiumGraphicsModule::RegisterModule() {
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kGraphics, &CPdfiumGraphicsModule::Create);
}
