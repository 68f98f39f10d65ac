#include "api/pdf_factory.h"

#include <cstring>
#include <new>
#include <string_view>

#include "api/last_error.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/sysbase/thread_cache.h"
#include "api/factory_private_ids.h"

namespace {

uint8_t g_allocatorModeFlag = 1;

PdfFactoryWiring& Wiring() {
  static PdfFactoryWiring wiring;
  return wiring;
}

// Runs a creation hook at a public slot: an empty hook answers "not
// implemented", and no exception leaves the slot.
template <class Result, class Hook, class... Args>
Result* CallCreationHook(Hook hook, Args&&... args) {
  if (!hook) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  try {
    return hook(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
  }
  return nullptr;
}

// The slots that clear the last error and then create one object.
template <class Result>
Result* ClearAndCreate(Result* (*hook)()) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CallCreationHook<Result>(hook);
}

std::string_view MeasureName(IPdfByteString* name) {
  const char* text = name->GetString();
  uint32_t length = name->GetLength();
  if (text == nullptr || length == 0) return {};
  if (length == kPdfLengthToNul) return std::string_view(text, std::strlen(text));
  return std::string_view(text, length);
}

}  // namespace

CPdfFactory& CPdfFactory::Instance() {
  static CPdfFactory factory;
  return factory;
}

void CPdfFactory::SetWiring(const PdfFactoryWiring& wiring) { Wiring() = wiring; }

uint8_t* CPdfFactory::AllocatorModeFlag() { return &g_allocatorModeFlag; }

CPdfFactory::~CPdfFactory() { fontMapper_.reset(); }

bool CPdfFactory::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPdfAllocatorModeFlagId) {
    if (out) *out = &g_allocatorModeFlag;
    return true;
  }
  if (id == kPdfMemoryManagerId) {
    if (out) *out = PdfiumGetGlobalMemoryManager();
    return true;
  }
  return false;
}

int64_t CPdfFactory::AddRef() {
  int64_t before = refCount_.fetch_add(1);
  if (before == 0) InitializeLibrary();
  return before + 1;
}

int64_t CPdfFactory::Release() {
  int64_t after = refCount_.fetch_sub(1) - 1;
  if (after == 0) FinalizeLibrary();
  return after;
}

void CPdfFactory::InitializeLibrary() {
  const PdfFactoryWiring& wiring = Wiring();
  try {
    // Memory, codecs, graphics, module manager, page and render, CMaps.
    PdfiumStartOptions options;
    options.systemAllocator = g_allocatorModeFlag != 0;
    options.systemFontSource = wiring.systemFontSource ? wiring.systemFontSource() : nullptr;
    auto* manager = new CPdfiumModuleManager(options);
    moduleManager_ = manager;
    manager->Start();
    fontMapper_.reset();
    if (wiring.createFontMapper) fontMapper_ = wiring.createFontMapper();
  } catch (...) {
    // A start step that throws leaves the platform partly started; the
    // stop at count 0 frees whatever was made.
  }
  AttachFontMapper(1);
}

void CPdfFactory::FinalizeLibrary() {
  // The threads kept idle since the last conversions end first, while what
  // their thread-local state holds still stands.
  sysbase::CThreadCache::Get().EndIdle();
  const PdfFactoryWiring& wiring = Wiring();
  fontMapper_.reset();
  try {
    if (wiring.releaseFontMapper) wiring.releaseFontMapper();
  } catch (...) {
  }
  delete moduleManager_;
  moduleManager_ = nullptr;
}

void* CPdfFactory::NotSupported5() {
  SetPdfLastError(PdfErrorCode::kNotSupported);
  return nullptr;
}

void* CPdfFactory::NotSupported14() { return NotSupported5(); }

void* CPdfFactory::NotSupported15() { return NotSupported5(); }

IPdfCombiner* CPdfFactory::CreateCombiner() { return ClearAndCreate(Wiring().createCombiner); }

IPdfFontFile* CPdfFactory::CreateFontByName(IPdfByteString* name, bool isTrueType, uint32_t flags,
                                            int32_t weight, int32_t italicAngle, int32_t codePage,
                                            bool vertical) {
  if (name == nullptr) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CallCreationHook<IPdfFontFile>(Wiring().createFontByName, MeasureName(name), isTrueType,
                                        flags, weight, italicAngle, codePage, vertical);
}

IPdfFontFile* CPdfFactory::CreateFontFromMemory(const uint8_t* data, uint32_t size) {
  if (data == nullptr || size == 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CallCreationHook<IPdfFontFile>(Wiring().createFontFromMemory, data, size);
}

IPdfFontFile* CPdfFactory::CreateFontFromStream(IPdfStream* stream) {
  return CreateFontFromStreamEx(stream, 0, nullptr);
}

IPdfFontFile* CPdfFactory::CreateFontFromStreamEx(IPdfStream* stream, int32_t faceIndex,
                                                  int32_t* faceCount) {
  if (stream == nullptr) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CallCreationHook<IPdfFontFile>(Wiring().createFontFromStream, stream, faceIndex,
                                        faceCount);
}

IPdfFdfDocument* CPdfFactory::CreateFdfDocument() {
  return ClearAndCreate(Wiring().createFdfDocument);
}

IPdfWatermarkCreator* CPdfFactory::CreateWatermarkCreator() {
  return ClearAndCreate(Wiring().createWatermarkCreator);
}

IPdfRedactionFactory* CPdfFactory::CreateRedactionFactory() {
  return ClearAndCreate(Wiring().createRedactionFactory);
}

IPdfRichText* CPdfFactory::CreateRichText() { return ClearAndCreate(Wiring().createRichText); }

IOcrFactory* CPdfFactory::CreateOcrFactory() {
  return CallCreationHook<IOcrFactory>(Wiring().createOcrFactory);
}

IDocumentObjectFactory* CPdfFactory::CreateDocumentObjectFactory() {
  return CallCreationHook<IDocumentObjectFactory>(Wiring().createDocumentObjectFactory);
}

bool CPdfFactory::HasSystemFonts() {
  auto hook = Wiring().hasInstalledFontCatalog;
  if (!hook) return false;
  try {
    return hook();
  } catch (...) {
    return false;
  }
}

IPdfDocumentTask* CPdfFactory::CreateDocumentTask() {
  return ClearAndCreate(Wiring().createDocumentTask);
}

IPdfDocument* CPdfFactory::CreateDocument() { return ClearAndCreate(Wiring().createDocument); }

IPdfRenderer* CPdfFactory::CreateRenderer() { return ClearAndCreate(Wiring().createRenderer); }

IPdfDocumentCompare* CPdfFactory::CreateDocumentCompare() {
  return ClearAndCreate(Wiring().createDocumentCompare);
}

void CPdfFactory::AttachFontMapper(int32_t mode) {
  auto hook = Wiring().attachFontMapper;
  if (!hook || (mode != 0 && mode != 1)) return;
  try {
    hook(mode == 1 ? fontMapper_ : std::shared_ptr<void>());
  } catch (...) {
  }
}

IPdfFactory* CreateFactoryInternal() {
  CPdfFactory& factory = CPdfFactory::Instance();
  factory.AddRef();
  return &factory;
}
