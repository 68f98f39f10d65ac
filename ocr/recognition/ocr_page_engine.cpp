/*
 * Takes image files through the engine in two stages joined by a key. Opening adds the file to an
 * engine document of its own and keeps that document and its page list under a fresh key;
 * recognition looks the key up, runs one page through the engine's steps and hands the resulting
 * layout to the extractor. Engine errors travel as CAbbyyException: the language setters and
 * recognition turn them into -1, while querying and opening let them reach the caller. Opening and
 * recognition also work without processing parameters, passing null to the engine in their place.
 */
#include "ocr/recognition/ocr_page_engine.h"

#include <new>

#include "ocr/engine/abbyy_exception.h"
#include "ocr/recognition/extract_page_content.h"
#include "ocr/recognition/fr_engine_password_callback.h"

namespace {

// The page resolution every page image is opened at.
constexpr int32_t kPageImageDpi = 300;

// Turns a null engine into the same exception type as an engine failure, so callers handle both in
// one way.
ocr::IOcrEngine* Need(ocr::IOcrEngine* engine) {
  if (!engine) throw ztOCR::CAbbyyException(std::wstring(L"no OCR engine"));
  return engine;
}

}  // namespace

COcrPageEngine::COcrPageEngine(ocr::IOcrEngine* engine, uint32_t option, CProcessParams* params)
    : engine_(engine), option_(option), params_(params) {}

COcrPageEngine::~COcrPageEngine() = default;

int32_t COcrPageEngine::SetOption(uint32_t option) {
  option_ = option;
  return 1;
}

int32_t COcrPageEngine::SetLanguage(uint32_t code) {
  // The code is stored before the parameters are touched, so Language() reports it even when the
  // answer is -1.
  language_ = code;
  try {
    if (!params_) throw ztOCR::CAbbyyException(std::wstring(L"no processing parameters"));
    params_->SetRecognitionLanguage(code);
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  }
  return 0;
}

int32_t COcrPageEngine::SetLanguages(const std::vector<uint32_t>& codes) {
  if (codes.empty()) return 0;
  languages_ = codes;
  try {
    SetRecogniseLanguages(params_, languages_.data(), static_cast<uint32_t>(languages_.size()));
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  }
  return 0;
}

int32_t COcrPageEngine::QueryFile(const std::wstring& path, IOcrPasswordSource* source) {
  CFREngineString file(path);
  ocr::OcrPtr<ocr::IOcrPasswordCallback> callback;
  if (source && !source->IsEmpty()) callback = ocr::OcrPtr<ocr::IOcrPasswordCallback>(new CFREnginePasswordCallback(source));
  int32_t value = 0;
  CheckFREngineResult(Need(engine_)->QueryFile(file.Get(), callback.Get(), &value));
  return value;
}

int32_t COcrPageEngine::OpenImageFile(const std::wstring& path, std::wstring* key, uint64_t* pageCount,
                                      const uint8_t* skipTables, IOcrPasswordSource* source) {
  CFREngineString file(path);
  ocr::OcrPtr<ocr::IOcrDocument> document;
  CheckFREngineResult(Need(engine_)->CreateDocument(document.Out()));
  ocr::IOcrParams* prepare = params_ ? params_->prepareImageMode.Get() : nullptr;
  if (prepare) {
    prepare->SetValue(23, ocr::kOcrTrue);
    prepare->SetValue(ocr::kPrepareImageDetectOrientation, ocr::kOcrFalse);
    prepare->SetValue(ocr::kPrepareImageXResolution, kPageImageDpi);
    prepare->SetValue(ocr::kPrepareImageYResolution, kPageImageDpi);
  }
  if (source && !source->IsEmpty()) {
    auto* callback = new CFREnginePasswordCallback(source);
    ocr::OcrResult result = document->AddImageFileWithCallback(file.Get(), callback, prepare, nullptr);
    // Drops the creation reference before the result is checked: the check may throw, and the
    // callback would then leak.
    callback->Release();
    CheckFREngineResult(result);
  } else {
    CheckFREngineResult(document->AddImageFile(file.Get(), prepare, nullptr));
  }
  ocr::OcrPtr<ocr::IOcrPages> pages;
  CheckFREngineResult(document->GetPages(pages.Out()));

  // The number is taken only once the document and its pages exist, so a failed opening uses none:
  // if the second of three files fails, the other two get "0" and "1".
  std::wstring made = std::to_wstring(openCounter_++);
  if (key) *key = made;
  files_.emplace(made, OpenFile{document, pages});
  int32_t count = 0;
  pages->GetCount(&count);
  if (pageCount) *pageCount = static_cast<uint64_t>(count < 0 ? 0 : count);
  tableFlags_.emplace(made, skipTables ? *skipTables : 0);
  return 0;
}

int32_t COcrPageEngine::RecognizePage(const std::wstring& key, int64_t pageNumber, CLayoutPage& page,
                                      const uint8_t* skipTables, const std::function<void()>&) {
  uint8_t flag = skipTables ? *skipTables : 0;
  tableFlags_[key] = flag;
  auto found = files_.find(key);
  if (found == files_.end()) return -1;
  try {
    // Callers count pages from 1 and the engine from 0, so page 1 is item 0. The upper bound keeps
    // the narrowing cast below from changing the number.
    if (pageNumber < 1 || pageNumber > INT32_MAX) throw ztOCR::CAbbyyException(std::wstring(L"no such page"));
    ocr::OcrPtr<ocr::IOcrPage> enginePage;
    CheckFREngineResult(found->second.pages->GetItem(static_cast<int32_t>(pageNumber - 1), enginePage.Out()));
    ocr::OcrPtr<ocr::IOcrImage> image;
    CheckFREngineResult(enginePage->GetImage(image.Out()));
    ocr::IOcrParams* recognition = params_ ? params_->recognitionParams.Get() : nullptr;
    // The order of the four steps is fixed, as each works on what the one before left in the page:
    // blocks must be found before their text can be read, and the layout is fetched only after
    // synthesis.
    CheckFREngineResult(
        enginePage->Preprocess(params_ ? params_->pageStep1Params.Get() : nullptr, nullptr, recognition));
    CheckFREngineResult(
        enginePage->AnalyzeLayout(params_ ? params_->pageStep2Params.Get() : nullptr, nullptr, recognition));
    CheckFREngineResult(enginePage->RecognizeBlocks(params_ ? params_->pageStep3Params.Get() : nullptr, nullptr));
    CheckFREngineResult(enginePage->Synthesize(params_ ? params_->pageStep4Params.Get() : nullptr));
    ocr::OcrPtr<ocr::IOcrLayout> layout;
    CheckFREngineResult(enginePage->GetLayout(layout.Out()));
    CExtractPagecontent extractor(engine_, image.Get(), layout.Get(), flag != 0);
    // The resolutions start at 0 and positions are divided by them, so they must be read before
    // Extract. At 300 dpi, pixel 600 becomes 600 / (300 / 72) = 144 points.
    extractor.ReadImageInfo();
    extractor.Extract(page);
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  }
  return 0;
}

void COcrPageEngine::CloseAll() {
  // The key counter is left running, so a key handed out before this call can't name a file opened
  // later.
  files_.clear();
  tableFlags_.clear();
}

void COcrPageEngine::CloseImageFile(const std::wstring& key) {
  files_.erase(key);
  tableFlags_.erase(key);
}

void COcrPageEngine::Destroy() { delete this; }

int32_t CreateOcrPageEngine(COcrPageEngine** out, ocr::IOcrEngine* engine, uint32_t option, CProcessParams* params) {
  if (!out) return -1;
  *out = new COcrPageEngine(engine, option, params);
  if (engine && params) params->Init(engine);
  return 0;
}
