/*
 * Creates the objects a caller needs for recognition and runs pages on Tesseract recognisers kept
 * for reuse. In the Create methods a null out pointer answers kOcrPointer, and an object that
 * could not be made is reported as out of memory. Recognize turns the language names into a model
 * string, takes an idle recogniser with exactly that string or creates one, and puts it back
 * afterwards. mutex_ guards idle_ and is not held during recognition, so pages of several threads
 * run side by side, each on a recogniser of its own.
 */
#include "platform/ocr/tesseract_engine.h"

#include <cstdio>
#include <new>

#include "platform/ocr/ocr_languages.h"
#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/tesseract_document.h"

namespace ocr {

namespace {

// Instances kept for reuse.
constexpr size_t kIdleRecognizers = 2;

// Made for the warning text: a character outside ASCII becomes one question mark, so "é" prints as
// "?".
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The models of a language text; names without an installed model are
// left out with a warning.
std::string ModelsOf(const std::wstring& text) {
  std::vector<std::wstring> missing;
  std::vector<std::string> models = TesseractModelsOf(text, &CTesseractRecognizer::ModelInstalled, &missing);
  for (const std::wstring& name : missing)
    std::fprintf(stderr, "Warning : OCR language \"%s\" has no model installed and is left out.\n",
                 Narrow(name).c_str());
  // Joins the names with plus signs, the form Tesseract takes for several languages: "eng" and
  // "deu" give "eng+deu".
  std::string joined;
  for (const std::string& model : models) joined += (joined.empty() ? "" : "+") + model;
  return joined;
}

}  // namespace

CTesseractEngine::CTesseractEngine(std::string folder) : folder_(std::move(folder)) {}

CTesseractEngine::~CTesseractEngine() = default;

OcrResult CTesseractEngine::CreateDocument(IOcrDocument** document) {
  if (!document) return kOcrPointer;
  *document = new (std::nothrow) CTesseractDocument(this);
  return *document ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractEngine::CreateParams(OcrParamsKind kind, IOcrParams** parameters) {
  if (!parameters) return kOcrPointer;
  *parameters = NewOcrParams(kind);
  return *parameters ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractEngine::CreateLanguageFactory(IOcrLanguageFactory** factory) {
  if (!factory) return kOcrPointer;
  *factory = NewOcrLanguageFactory();
  return *factory ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractEngine::CreateIntCollection(IOcrIntCollection** collection) {
  if (!collection) return kOcrPointer;
  *collection = NewOcrIntCollection();
  return *collection ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractEngine::CreateCharParams(IOcrCharParams** params) {
  if (!params) return kOcrPointer;
  *params = NewOcrCharParams(nullptr);
  return *params ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

// The unnamed parameter is the flags value, which has no effect here.
OcrResult CTesseractEngine::OpenBitmapBits(int32_t format, int32_t width, int32_t height, int32_t stride,
                                           int32_t xDpi, int32_t yDpi, const uint8_t* bits, int32_t,
                                           IOcrImageDocument** image) {
  if (!image) return kOcrPointer;
  *image = nullptr;
  OcrResult result = kOcrOk;
  std::wstring error;
  std::shared_ptr<COcrPageSource> source =
      NewBitmapPageSource(format, width, height, stride, xDpi, yDpi, bits, &result, &error);
  if (!source) return OcrFailure(result, error);
  *image = new (std::nothrow) COcrBitmapDocument(std::move(source));
  return *image ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
}

OcrResult CTesseractEngine::QueryFile(const wchar_t* path, IOcrPasswordCallback* callback, int32_t* value) {
  if (!path || !value) return kOcrPointer;
  std::wstring error;
  OcrResult result = CountOcrFilePages(path, callback, value, &error);
  return result < 0 ? OcrFailure(result, error) : result;
}

OcrResult CTesseractEngine::Recognize(const OcrGrayImage& image, const std::wstring& languageText,
                                      bool detectOrientation, const OcrMonitor& monitor, OcrPageModel* page,
                                      std::wstring* error) {
  std::string models = ModelsOf(languageText);
  std::unique_ptr<CTesseractRecognizer> recognizer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
      // The strings are compared whole, so the same models in another order count as a different
      // set.
      if ((*it)->Models() != models) continue;
      recognizer = std::move(*it);
      // A reverse iterator's base lies one element further on, so the base of the next one is the
      // element just emptied. It has to go, as the search above reads through each pointer in the
      // list.
      idle_.erase(std::next(it).base());
      break;
    }
  }
  // Models are loaded outside the lock, so other threads need not wait for it.
  if (!recognizer) recognizer = CTesseractRecognizer::Create(folder_, models, error);
  if (!recognizer) return kOcrFail;
  OcrResult result = recognizer->Recognize(image, detectOrientation, monitor, page, error);
  std::lock_guard<std::mutex> lock(mutex_);
  // Put back after a failure or cancel as well, since the recogniser holds no page by then. With A
  // and B idle, returning C makes three, and A, the longest unused, is destroyed.
  idle_.push_back(std::move(recognizer));
  if (idle_.size() > kIdleRecognizers) idle_.erase(idle_.begin());
  return result;
}

}  // namespace ocr
