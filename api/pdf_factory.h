#pragma once

// CPdfFactory: the one static library factory. Its reference count starts
// the library on 0 -> 1 (InitializeLibrary) and stops it on 1 -> 0
// (FinalizeLibrary); the object is never freed, so the library can start
// and stop any number of times in one process.

#include <atomic>
#include <cstdint>
#include <memory>

#include "api/pdf_factory_wiring.h"
#include "api/public/pdf_factory.h"

class CPdfiumModuleManager;

class CPdfFactory final : public IPdfFactory {
 public:
  // The static factory (not referenced).
  static CPdfFactory& Instance();
  // Replaces the wiring table; lib/ calls it once before the first start.
  static void SetWiring(const PdfFactoryWiring& wiring);
  // The address of the process-wide allocator-mode flag byte (initially 1).
  static uint8_t* AllocatorModeFlag();

  // Restores nothing and only drops the font-mapper reference: process exit
  // runs no stop steps.
  ~CPdfFactory() override;

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int64_t AddRef() override;
  int64_t Release() override;

  void* NotSupported5() override;
  IPdfCombiner* CreateCombiner() override;
  IPdfFontFile* CreateFontByName(IPdfByteString* name, bool isTrueType, uint32_t flags,
                                 int32_t weight, int32_t italicAngle, int32_t codePage,
                                 bool vertical) override;
  IPdfFontFile* CreateFontFromMemory(const uint8_t* data, uint32_t size) override;
  IPdfFontFile* CreateFontFromStream(IPdfStream* stream) override;
  IPdfFdfDocument* CreateFdfDocument() override;
  IPdfWatermarkCreator* CreateWatermarkCreator() override;
  IPdfRedactionFactory* CreateRedactionFactory() override;
  IPdfRichText* CreateRichText() override;
  void* NotSupported14() override;
  void* NotSupported15() override;
  IOcrFactory* CreateOcrFactory() override;
  IDocumentObjectFactory* CreateDocumentObjectFactory() override;
  bool HasSystemFonts() override;
  IPdfFontFile* CreateFontFromStreamEx(IPdfStream* stream, int32_t faceIndex,
                                       int32_t* faceCount) override;
  IPdfDocumentTask* CreateDocumentTask() override;
  IPdfDocument* CreateDocument() override;
  IPdfRenderer* CreateRenderer() override;
  IPdfDocumentCompare* CreateDocumentCompare() override;
  void AttachFontMapper(int32_t mode) override;

 private:
  CPdfFactory() = default;
  void InitializeLibrary();
  void FinalizeLibrary();

  std::atomic<int64_t> refCount_{0};
  CPdfiumModuleManager* moduleManager_ = nullptr;  // owned while started
  std::shared_ptr<void> fontMapper_;
};

// The factory with one reference added for a caller inside the library
// (the first reference starts the library); never null.
IPdfFactory* CreateFactoryInternal();
