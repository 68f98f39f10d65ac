#pragma once

// CPdfiumGraphicsModule: the platform module of kind kGraphics. While the
// platform runs it holds the font manager, with the system-font source of
// the start (the library's own when it gives one, else the fontconfig
// source) installed in the built-in mapper.

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/font/pdfium_font_manager.h"

class CPdfiumGraphicsModule : public IPdfiumModule {
 public:
  // Creates the font manager and installs the system-font source:
  // manager.GetSystemFontSource() (an IPdfiumSystemFontInfo*, owned from
  // then on) when set, else a CPdfiumFontconfigSource. Always succeeds.
  bool Start(CPdfiumModuleManager& manager) override;
  // Destroys the font manager and with it the system-font source.
  void Stop() override;

  CPdfiumFontManager* GetManager() const { return fontManager_.get(); }

  // The font manager of the running platform; null while it is stopped or
  // started without this module.
  static CPdfiumFontManager* GetFontManager();

  // The module for kind kGraphics; null for other kinds.
  static std::unique_ptr<IPdfiumModule> Create(PdfiumModuleKind kind);
  // Registers Create for kGraphics. The library calls it once, before its
  // first start.
  static void RegisterModule();

 private:
  std::unique_ptr<CPdfiumFontManager> fontManager_;
};
