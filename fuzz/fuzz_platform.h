#pragma once

// What the fuzz targets share: the PDF platform started once per process
// (the modules a conversion registers), and a wide text for the public
// interfaces.

#include <memory>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_string.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_module.h"

namespace fuzz {

// Starts the platform on first use; it stays up until the process ends.
inline void StartPlatform() {
  static CPdfiumModuleManager* platform = [] {
    CPdfiumCodecModule::RegisterModule();
    CPdfiumGraphicsModule::RegisterModule();
    CPdfiumCMapModule::RegisterModules();
    CPdfiumPageModule::RegisterModule();
    CPdfiumRenderModule::RegisterModule();
    auto* manager = new CPdfiumModuleManager(PdfiumStartOptions());
    manager->Start();
    return manager;
  }();
  (void)platform;
}

class CWideText final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CWideText(const std::string& text) : text_(text.begin(), text.end()) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

}  // namespace fuzz
