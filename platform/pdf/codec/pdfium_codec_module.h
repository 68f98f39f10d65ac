#pragma once

// CPdfiumCodecModule: the platform module of the codecs (kind kCodec). While
// the platform runs it provides stream decoding to the object layer.

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"

class CPdfiumCodecModule : public IPdfiumModule {
 public:
  // Installs the stream decoder into CPdfiumStream; always succeeds.
  bool Start(CPdfiumModuleManager& manager) override;
  // Removes the stream decoder.
  void Stop() override;

  // The module for kind kCodec; null for other kinds.
  static std::unique_ptr<IPdfiumModule> Create(PdfiumModuleKind kind);
  // Registers Create for kCodec. The library calls it once, before its
  // first start.
  static void RegisterModule();
};
