#pragma once

// CPdfiumRenderModule: the platform module of kind kRender. Rendering
// keeps no process-wide state (glyph and image caches belong to devices
// and pages), so starting and stopping only mark the renderer's place in
// the platform's start order.

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"

class CPdfiumRenderModule : public IPdfiumModule {
 public:
  // Always succeeds.
  bool Start(CPdfiumModuleManager& manager) override { return true; }
  void Stop() override {}
  // The module for kind kRender; null for other kinds.
  static std::unique_ptr<IPdfiumModule> Create(PdfiumModuleKind kind);
  // Registers Create for kRender. The library calls it once, before its
  // first start.
  static void RegisterModule();
};
