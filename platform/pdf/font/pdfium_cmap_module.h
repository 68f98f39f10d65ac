#pragma once

// CPdfiumCMapModule: the platform module that holds one embedded CJK CMap
// set loaded while the platform runs. The module manager starts the four
// (kinds kCMapGB1, kCMapJapan1, kCMapCNS1, kCMapKorea1, so the sets load
// in the order GB1, Japan1, CNS1, Korea1) and stops them in reverse.

#include <memory>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/font/pdfium_cid_collection.h"

class CPdfiumCMapModule : public IPdfiumModule {
 public:
  explicit CPdfiumCMapModule(PdfiumCidCollection collection) : collection_(collection) {}

  // Loads the set; false when its data cannot be read.
  bool Start(CPdfiumModuleManager& manager) override;
  // Unloads the set.
  void Stop() override;

  PdfiumCidCollection GetCollection() const { return collection_; }

  // The module of a CMap kind; null for other kinds.
  static std::unique_ptr<IPdfiumModule> Create(PdfiumModuleKind kind);
  // Registers Create for the four CMap kinds. The library calls it once,
  // before its first start.
  static void RegisterModules();

 private:
  PdfiumCidCollection collection_;
};
