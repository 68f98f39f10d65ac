#pragma once

// CPdfiumPageModule: the platform module of kind kPage. While the
// platform runs it lets Type 3 fonts parse their glyph procedures into
// page-object forms.

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"

class CPdfiumPageModule : public IPdfiumModule {
 public:
  // Installs the Type 3 form loader; always succeeds.
  bool Start(CPdfiumModuleManager& manager) override;
  // Removes the loader.
  void Stop() override;

  // The module for kind kPage; null for other kinds.
  static std::unique_ptr<IPdfiumModule> Create(PdfiumModuleKind kind);
  // Registers Create for kPage. The library calls it once, before its
  // first start.
  static void RegisterModule();
};
