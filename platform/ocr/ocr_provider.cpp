#include "platform/ocr/ocr_provider.h"

#include <atomic>
#include <new>

#include "platform/ocr/ocr_text.h"
#include "platform/ocr/tesseract_engine.h"
#include "platform/ocr/tesseract_recognizer.h"

namespace ocr {

namespace {

class CTesseractProvider final : public IOcrProvider {
 public:
  OcrResult Initialize(const wchar_t* folder, IOcrEngine** engine) override {
    if (!engine) return kOcrPointer;
    *engine = nullptr;
    std::wstring error;
    if (!CTesseractRecognizer::LibraryAvailable(&error)) return OcrFailure(kOcrFail, error);
    if (!CTesseractRecognizer::ModelInstalled("eng"))
      return OcrFailure(kOcrFail, L"the OCR language models are not installed");
    *engine = new (std::nothrow) CTesseractEngine(OcrUtf8(folder ? folder : L""));
    return *engine ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
  }
  OcrResult Deinitialize() override { return kOcrOk; }
};

CTesseractProvider g_tesseract;
std::atomic<IOcrProvider*> g_provider{nullptr};

IOcrProvider& Provider() {
  IOcrProvider* installed = g_provider.load();
  return installed ? *installed : g_tesseract;
}

}  // namespace

void SetOcrProvider(IOcrProvider* provider) { g_provider.store(provider); }

OcrResult InitializeOcrEngine(const wchar_t* folder, IOcrEngine** engine) {
  return Provider().Initialize(folder, engine);
}

OcrResult DeinitializeOcrEngine() { return Provider().Deinitialize(); }

std::wstring OcrEngineFolder() { return VANTREL_TESSDATA_DIR; }

}  // namespace ocr
