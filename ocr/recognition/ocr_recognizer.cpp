/*
 * Keeps one page engine and the keys of the images opened in it. EnsureEngine has to succeed
 * first; RecognizePageImage then only opens an image and records its key, and the recognition
 * itself runs in LoadResultIntoPage, for recorded keys. ReleaseNames undoes all this, after which
 * EnsureEngine can start again. Region recognition stands apart: it loads an engine reference of
 * its own and needs no page engine.
 */
#include "ocr/recognition/ocr_recognizer.h"

#include <cstdlib>

#include "ocr/engine/abbyy_exception.h"
#include "ocr/engine/ocr_params_object.h"
#include "ocr/recognition/ocr_password_pair.h"
#include "ocr/recognition/region_ocr.h"

COcrRecognizer::~COcrRecognizer() {
  try {
    ReleaseNames();
  } catch (...) {
    // An exception must not leave a destructor, so a release that throws ends the process.
    std::abort();
  }
}

void COcrRecognizer::DestroyPageEngine() {
  // The page engine goes before the parameter object, since it holds plain pointers to the engine
  // and processing parameters which that object keeps alive.
  if (pageEngine_) pageEngine_->Destroy();
  pageEngine_ = nullptr;
  parameters_.Reset();
}

bool COcrRecognizer::EnsureEngine(IPdfUnknown* parameters, uint64_t option) {
  // An existing page engine is kept as it is; `parameters` and `option` are then ignored until
  // ReleaseNames has run.
  if (pageEngine_) return true;
  COcrParamsObject* own = AsOcrParamsObject(parameters);
  if (!own) return false;
  void* engine = nullptr;
  own->QueryInterface(*GetOcrParamsId(), &engine);
  // Without an engine there is nothing to recognise with.
  if (!engine) return false;
  COcrPageEngine* made = nullptr;
  if (CreateOcrPageEngine(&made, static_cast<ocr::IOcrEngine*>(engine), 1, own->GetProcessParams()) != 0 || !made)
    return false;
  made->SetOption(static_cast<uint32_t>(option));
  pageEngine_ = made;
  parameters_ = PdfRef<IPdfUnknown>::Share(parameters);
  return true;
}

int COcrRecognizer::RecognizePageImage(const std::wstring& imagePath, std::wstring* resultName,
                                       const std::wstring& firstOption, const std::wstring& secondOption, bool copy) {
  if (!pageEngine_ || copy) return -1;
  // Cuts the path at its first embedded null; without one, find gives npos and the whole path is
  // kept.
  std::wstring path = imagePath.substr(0, imagePath.find(L'\0'));
  COcrPasswordPair passwords(firstOption, secondOption);
  std::wstring key;
  uint64_t pageCount = 0;
  try {
    if (pageEngine_->OpenImageFile(path, &key, &pageCount, &skipTables_, &passwords) != 0) {
      DestroyPageEngine();
      return -1;
    }
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  }
  keys_.push_back(key);
  if (resultName) *resultName = key;
  return static_cast<int>(static_cast<uint32_t>(pageCount));
}

int COcrRecognizer::LoadResultIntoPage(const std::wstring& resultName, int flag, CLayoutPage& page) {
  bool listed = false;
  for (const std::wstring& key : keys_) {
    if (key.size() == resultName.size() && key == resultName) {
      listed = true;
      break;
    }
  }
  if (!listed || !pageEngine_) return -1;
  return pageEngine_->RecognizePage(resultName, static_cast<int64_t>(flag), page, &skipTables_, {}) == 0 ? 0 : -1;
}

std::wstring COcrRecognizer::GetLanguageName(uint32_t code) const { return ::GetLanguageName(code).Text(); }

void COcrRecognizer::RecognizeImageRegion(const std::wstring& languages, const std::wstring& imagePath,
                                          const CPdfiumRect& region, std::vector<OcrRegionItem>* items) {
  if (!items) return;
  CFREnginePtr engine = LoadFREngine();
  if (!engine) return;
  std::vector<OcrCharRecord> records;
  ::RecognizeImageRegion(engine, languages, imagePath, region, &records);
  for (const OcrCharRecord& record : records) {
    items->push_back(OcrRegionItem{record.text, record.value,
                                   CPdfiumRect::FromLRBT(record.left, record.right, record.bottom, record.top)});
  }
}

void COcrRecognizer::ReleaseNames() {
  if (!pageEngine_) return;
  // The images have to be closed while the page engine still exists.
  for (const std::wstring& key : keys_) pageEngine_->CloseImageFile(key);
  keys_.clear();
  skipTables_ = 0;
  DestroyPageEngine();
}
