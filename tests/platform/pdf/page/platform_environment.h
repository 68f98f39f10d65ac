#pragma once

// The PDF platform running for a whole test program: the codec, font,
// CMap and page modules, plus any the caller adds (the render module, for
// instance), started once before the first test and stopped after the last.

#include <gtest/gtest.h>

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_page_module.h"

namespace pagetest {

class PlatformEnvironment : public ::testing::Environment {
 public:
  // `registerMore` (may be null) registers further modules before the
  // platform starts.
  explicit PlatformEnvironment(void (*registerMore)() = nullptr) : registerMore_(registerMore) {}

  void SetUp() override {
    CPdfiumCodecModule::RegisterModule();
    CPdfiumGraphicsModule::RegisterModule();
    CPdfiumCMapModule::RegisterModules();
    CPdfiumPageModule::RegisterModule();
    if (registerMore_) registerMore_();
    manager_ = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
    manager_->Start();
  }
  void TearDown() override { manager_.reset(); }

 private:
  void (*registerMore_)();
  std::unique_ptr<CPdfiumModuleManager> manager_;
};

}  // namespace pagetest
