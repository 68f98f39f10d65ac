#include "tests/support/ocr_double/ocr_double.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_event_list.h"
#include "platform/ocr/ocr_languages.h"
#include "platform/ocr/ocr_provider.h"
#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/ocr_text.h"

namespace ocr_double {

namespace {

using ocr::OcrPtr;
using ocr::OcrResult;

std::string Narrow(const wchar_t* text) { return text ? ocr::OcrUtf8(text) : std::string(); }

const char* KindName(ocr::OcrParamsKind kind) {
  switch (kind) {
    case ocr::OcrParamsKind::kDocumentProcessing: return "DocumentProcessing";
    case ocr::OcrParamsKind::kPageProcessing: return "PageProcessing";
    case ocr::OcrParamsKind::kPageStep1: return "PageStep1";
    case ocr::OcrParamsKind::kPageStep2: return "PageStep2";
    case ocr::OcrParamsKind::kRecognition: return "Recognition";
    case ocr::OcrParamsKind::kPageStep3: return "PageStep3";
    case ocr::OcrParamsKind::kPageStep4: return "PageStep4";
    case ocr::OcrParamsKind::kPageAux: return "PageAux";
    case ocr::OcrParamsKind::kFieldPreparation: return "FieldPreparation";
    case ocr::OcrParamsKind::kPrepareImageMode: return "PrepareImageMode";
    case ocr::OcrParamsKind::kPdfExport: return "PdfExport";
    case ocr::OcrParamsKind::kWordExport: return "WordExport";
    case ocr::OcrParamsKind::kTextExport: return "TextExport";
    case ocr::OcrParamsKind::kSpreadsheetExport: return "SpreadsheetExport";
    case ocr::OcrParamsKind::kHtmlExport: return "HtmlExport";
    case ocr::OcrParamsKind::kPresentationExport: return "PresentationExport";
    case ocr::OcrParamsKind::kKind15Export: return "Kind15Export";
  }
  return "?";
}

// "none", or the family and its number settings: "text 17=1".
std::string Describe(ocr::IOcrParams* parameters) {
  if (!parameters) return "none";
  static const std::map<ocr::OcrParamsKind, const char*> kFamilies = {
      {ocr::OcrParamsKind::kWordExport, "word"},        {ocr::OcrParamsKind::kTextExport, "text"},
      {ocr::OcrParamsKind::kSpreadsheetExport, "spreadsheet"}, {ocr::OcrParamsKind::kHtmlExport, "html"},
      {ocr::OcrParamsKind::kPresentationExport, "presentation"}, {ocr::OcrParamsKind::kKind15Export, "kind15"}};
  auto family = kFamilies.find(parameters->GetKind());
  std::string text = family == kFamilies.end() ? KindName(parameters->GetKind()) : family->second;
  for (const auto& [setting, value] : ocr::OcrNumberSettings(parameters))
    text += " " + std::to_string(setting) + "=" + std::to_string(value);
  return text;
}

template <class Interface>
class Counted : public ocr::COcrCounted<Interface> {
 public:
  explicit Counted(ScriptedOcrEngine* engine) : engine_(engine) { ++engine_->live; }

 protected:
  ~Counted() override { --engine_->live; }
  ScriptedOcrEngine* engine_;
};

class CLayoutHook final : public ocr::IOcrOperationHook {
 public:
  explicit CLayoutHook(ScriptedOcrEngine* engine) : engine_(engine) {}
  OcrResult Before(const char* operation) override {
    OcrResult result = ocr::kOcrOk;
    if (engine_->journalLayout) engine_->Log(operation);
    return engine_->Fails(operation, &result) ? result : ocr::kOcrOk;
  }

 private:
  ScriptedOcrEngine* engine_;
};

class ScriptedImage final : public Counted<ocr::IOcrImage> {
 public:
  ScriptedImage(ScriptedOcrEngine* engine, int32_t xDpi, int32_t yDpi) : Counted(engine), xDpi_(xDpi), yDpi_(yDpi) {}
  OcrResult GetXResolution(int32_t* dpi) override { return Answer("Image.GetXResolution", xDpi_, dpi); }
  OcrResult GetYResolution(int32_t* dpi) override { return Answer("Image.GetYResolution", yDpi_, dpi); }

 private:
  OcrResult Answer(const char* name, int32_t value, int32_t* out) {
    OcrResult result;
    if (engine_->Fails(name, &result)) return result;
    if (!out) return ocr::kOcrPointer;
    *out = value;
    return ocr::kOcrOk;
  }
  int32_t xDpi_, yDpi_;
};

class ScriptedPage final : public Counted<ocr::IOcrPage> {
 public:
  ScriptedPage(ScriptedOcrEngine* engine, std::shared_ptr<const ocr::OcrPageModel> model)
      : Counted(engine), model_(std::move(model)) {}

  OcrResult GetImage(ocr::IOcrImage** image) override {
    OcrResult result;
    if (Step("Page.GetImage", &result)) return result;
    *image = new ScriptedImage(engine_, model_->xDpi, model_->yDpi);
    return ocr::kOcrOk;
  }
  OcrResult GetLayout(ocr::IOcrLayout** layout) override {
    OcrResult result;
    if (Step("Page.GetLayout", &result)) return result;
    *layout = ocr::NewOcrLayout(model_, engine_->LayoutHook());
    return ocr::kOcrOk;
  }
  OcrResult Preprocess(ocr::IOcrParams* step1, ocr::IOcrParams*, ocr::IOcrParams* recognition) override {
    OcrResult result;
    if (Step("Page.Preprocess", &result)) return result;
    if (recognition) engine_->Log("Page.Languages " + ocr::OcrUtf8(ocr::RecognitionLanguageText(recognition)));
    (void)step1;
    return ocr::kOcrOk;
  }
  OcrResult AnalyzeLayout(ocr::IOcrParams*, ocr::IOcrParams*, ocr::IOcrParams*) override {
    OcrResult result;
    return Step("Page.AnalyzeLayout", &result) ? result : ocr::kOcrOk;
  }
  OcrResult RecognizeBlocks(ocr::IOcrParams*, ocr::IOcrParams*) override {
    OcrResult result;
    return Step("Page.RecognizeBlocks", &result) ? result : ocr::kOcrOk;
  }
  OcrResult Synthesize(ocr::IOcrParams*) override {
    OcrResult result;
    return Step("Page.Synthesize", &result) ? result : ocr::kOcrOk;
  }

  const std::shared_ptr<const ocr::OcrPageModel>& Model() const { return model_; }

 private:
  bool Step(const char* name, OcrResult* result) {
    engine_->Log(name);
    return engine_->Fails(name, result);
  }
  std::shared_ptr<const ocr::OcrPageModel> model_;
};

class ScriptedPages final : public Counted<ocr::IOcrPages> {
 public:
  ScriptedPages(ScriptedOcrEngine* engine, std::vector<OcrPtr<ScriptedPage>> pages)
      : Counted(engine), pages_(std::move(pages)) {}
  OcrResult GetCount(int32_t* count) override {
    *count = static_cast<int32_t>(pages_.size());
    return ocr::kOcrOk;
  }
  OcrResult GetItem(int32_t index, ocr::IOcrPage** page) override {
    OcrResult result;
    if (engine_->Fails("Pages.GetItem", &result)) return result;
    if (index < 0 || static_cast<size_t>(index) >= pages_.size())
      return ocr::OcrFailure(ocr::kOcrInvalidArgument, L"no such page");
    *page = pages_[index].Get();
    (*page)->AddRef();
    return ocr::kOcrOk;
  }

 private:
  std::vector<OcrPtr<ScriptedPage>> pages_;
};

class ScriptedBitmap final : public Counted<ocr::IOcrImageDocument> {
 public:
  using Counted::Counted;
};

class ScriptedDocument final : public Counted<ocr::IOcrDocument> {
 public:
  using Counted::Counted;

  OcrResult AddImageFile(const wchar_t* path, ocr::IOcrParams* prepare, ocr::IOcrIntCollection* pages) override {
    return Add(path, "-", nullptr, nullptr, prepare, pages);
  }
  OcrResult AddImageFileWithPassword(const wchar_t* path, const wchar_t* password, ocr::IOcrParams* prepare,
                                     ocr::IOcrIntCollection* pages) override {
    return Add(path, Narrow(password), password, nullptr, prepare, pages);
  }
  OcrResult AddImageFileWithCallback(const wchar_t* path, ocr::IOcrPasswordCallback* callback,
                                     ocr::IOcrParams* prepare, ocr::IOcrIntCollection* pages) override {
    return Add(path, "callback", nullptr, callback, prepare, pages);
  }
  OcrResult AddImageDocument(ocr::IOcrImageDocument*) override {
    engine_->Log("AddImageDocument");
    OcrResult result;
    if (engine_->Fails("AddImageDocument", &result)) return result;
    const size_t added = static_cast<size_t>(engine_->bitmapsAdded++);
    std::shared_ptr<const ocr::OcrPageModel> model = engine_->PageModel(pages_.size());
    if (added < engine_->bitmapLayouts.size() && engine_->bitmapLayouts[added]) model = engine_->bitmapLayouts[added];
    pages_.emplace_back(new ScriptedPage(engine_, model));
    return ocr::kOcrOk;
  }
  OcrResult GetPages(ocr::IOcrPages** pages) override {
    engine_->Log("GetPages");
    OcrResult result;
    if (engine_->Fails("GetPages", &result)) return result;
    *pages = new ScriptedPages(engine_, pages_);
    return ocr::kOcrOk;
  }
  OcrResult Process(ocr::IOcrParams* parameters) override {
    OcrResult result;
    OcrPtr<ocr::IOcrParams> recognition(ocr::RecognitionParamsOf(parameters));
    engine_->Log(recognition ? "Process(" + ocr::OcrUtf8(ocr::RecognitionLanguageText(recognition.Get())) + ")"
                             : std::string("Process"));
    if (engine_->Fails("Process", &result)) return result;
    for (size_t page = 0; page < std::max<size_t>(pages_.size(), 1); ++page) {
      if (engine_->Fails("Process.Page", &result)) {
        events_.End();
        return ocr::OcrFailure(result, L"page " + std::to_wstring(page + 1) + L": scripted failure");
      }
      for (int32_t value : engine_->progress) {
        if (events_.Progress(value)) {
          engine_->Log("Process cancelled at " + std::to_string(value));
          events_.End();
          return ocr::OcrFailure(ocr::kOcrAborted, L"cancelled");
        }
      }
    }
    events_.End();
    return ocr::kOcrOk;
  }
  OcrResult Export(const wchar_t* path, uint32_t kind, ocr::IOcrParams* parameters) override {
    engine_->Log("Export(" + Narrow(path) + ", " + std::to_string(kind) + ", " + Describe(parameters) + ")");
    OcrResult result;
    if (engine_->Fails("Export", &result)) return result;
    std::string text = "recognised\n";
    for (const auto& page : pages_) text += ocr::OcrUtf8(ocr::PlainTextOf(*page->Model()));
    FILE* out = std::fopen(Narrow(path).c_str(), "wb");
    if (!out) return ocr::OcrFailure(ocr::kOcrFail, L"cannot write the output");
    std::fputs(text.c_str(), out);
    std::fclose(out);
    // "Export.Written" fails an export that has already written its file.
    if (engine_->Fails("Export.Written", &result)) return result;
    events_.Progress(0);
    events_.Progress(100);
    events_.End();
    return ocr::kOcrOk;
  }
  OcrResult Close() override {
    engine_->Log("Close");
    OcrResult result;
    return engine_->Fails("Close", &result) ? result : ocr::kOcrOk;
  }
  OcrResult Advise(ocr::IOcrCallback* events, uint32_t* cookie) override {
    engine_->Log("Advise");
    OcrResult result;
    if (engine_->Fails("Advise", &result)) return result;
    return events_.Advise(events, cookie);
  }
  OcrResult Unadvise(uint32_t cookie) override {
    engine_->Log("Unadvise");
    return events_.Unadvise(cookie);
  }

 private:
  OcrResult Add(const wchar_t* path, const std::string& password, const wchar_t* given,
                ocr::IOcrPasswordCallback* callback, ocr::IOcrParams* prepare, ocr::IOcrIntCollection* pages) {
    std::vector<int32_t> indices;
    int32_t count = 0;
    if (pages && pages->GetCount(&count) >= 0) {
      for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        pages->GetItem(i, &value);
        indices.push_back(value);
      }
    }
    std::string list;
    for (size_t i = 0; i < indices.size(); ++i) list += (i ? "," : "") + std::to_string(indices[i]);
    std::string file = Narrow(path);
    engine_->Log("AddImageFile(" + file + ", " + password + ", [" + list + "])");
    if (prepare) {
      int32_t dpi = ocr::ReadOcrSetting(prepare, ocr::kPrepareImageXResolution, 0);
      if (dpi) engine_->Log("PrepareImageMode dpi " + std::to_string(dpi));
    }
    OcrResult result;
    if (engine_->Fails("AddImageFile", &result)) return result;
    auto needed = engine_->passwords.find(file);
    if (needed != engine_->passwords.end()) {
      std::wstring offered = given ? given : L"";
      if (callback) {
        int16_t has = 0;
        wchar_t* answer = nullptr;
        OcrResult answered = callback->OnPasswordRequest(static_cast<int16_t>(ocr::kOcrTrue), &has, &answer);
        engine_->Log("PasswordRequest " + std::string(answered == 0 && has ? Narrow(answer) : "none"));
        offered = answer ? answer : L"";
        ocr::FreeOcrString(answer);
      }
      if (offered != needed->second) return ocr::OcrFailure(ocr::kOcrFail, L"the password is wrong");
    }
    auto known = engine_->pageCounts.find(file);
    int32_t pageCount = known == engine_->pageCounts.end() ? 1 : known->second;
    if (indices.empty())
      for (int32_t i = 0; i < pageCount; ++i) indices.push_back(i);
    for (int32_t index : indices) {
      if (index < 0 || index >= pageCount) return ocr::OcrFailure(ocr::kOcrInvalidArgument, L"no such page");
    }
    for (int32_t index : indices)
      pages_.emplace_back(new ScriptedPage(engine_, engine_->PageModel(static_cast<size_t>(index))));
    events_.Progress(0);
    events_.Progress(100);
    events_.End();
    return ocr::kOcrOk;
  }

  std::vector<OcrPtr<ScriptedPage>> pages_;
  ocr::COcrEventList events_;
};

}  // namespace

class ScopedEngine::Provider final : public ocr::IOcrProvider {
 public:
  explicit Provider(ScriptedOcrEngine* engine) : engine_(engine) {}
  OcrResult Initialize(const wchar_t*, ocr::IOcrEngine** engine) override {
    engine_->Log("InitializeEngine");
    OcrResult result;
    if (engine_->Fails("InitializeEngine", &result)) return result;
    engine_->AddRef();
    *engine = engine_;
    return ocr::kOcrOk;
  }
  OcrResult Deinitialize() override {
    engine_->Log("DeinitializeEngine");
    OcrResult result;
    return engine_->Fails("DeinitializeEngine", &result) ? result : ocr::kOcrOk;
  }

 private:
  ScriptedOcrEngine* engine_;
};

ScriptedOcrEngine::ScriptedOcrEngine() : hook_(std::make_shared<CLayoutHook>(this)) {}

bool ScriptedOcrEngine::Fails(const std::string& operation, OcrResult* result) {
  int call = ++calls_[operation];
  if (std::find(throwing.begin(), throwing.end(), operation) != throwing.end())
    throw std::runtime_error(operation + " threw");
  auto found = failures.find(operation);
  if (found == failures.end()) return false;
  if (found->second.onCall != 0 && found->second.onCall != call) return false;
  ocr::SetOcrErrorText(found->second.text);
  *result = found->second.result;
  return true;
}

std::shared_ptr<const ocr::OcrPageModel> ScriptedOcrEngine::PageModel(size_t index) const {
  if (index < layouts.size() && layouts[index]) return layouts[index];
  auto blank = std::make_shared<ocr::OcrPageModel>();
  blank->width = 2550;
  blank->height = 3300;
  blank->xDpi = 300;
  blank->yDpi = 300;
  return blank;
}

std::shared_ptr<ocr::IOcrOperationHook> ScriptedOcrEngine::LayoutHook() { return hook_; }

OcrResult ScriptedOcrEngine::CreateDocument(ocr::IOcrDocument** document) {
  Log("CreateDocument");
  OcrResult result;
  if (Fails("CreateDocument", &result)) return result;
  *document = new ScriptedDocument(this);
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::CreateParams(ocr::OcrParamsKind kind, ocr::IOcrParams** parameters) {
  std::string name = std::string("CreateParams(") + KindName(kind) + ")";
  Log(name);
  OcrResult result;
  if (Fails(name, &result)) return result;
  *parameters = ocr::NewOcrParams(kind);
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::CreateLanguageFactory(ocr::IOcrLanguageFactory** factory) {
  Log("CreateLanguageFactory");
  OcrResult result;
  if (Fails("CreateLanguageFactory", &result)) return result;
  *factory = ocr::NewOcrLanguageFactory();
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::CreateIntCollection(ocr::IOcrIntCollection** collection) {
  Log("CreateIntCollection");
  OcrResult result;
  if (Fails("CreateIntCollection", &result)) return result;
  *collection = ocr::NewOcrIntCollection();
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::CreateCharParams(ocr::IOcrCharParams** params) {
  if (journalLayout) Log("CreateCharParams");
  OcrResult result;
  if (Fails("CreateCharParams", &result)) return result;
  *params = ocr::NewOcrCharParams(hook_);
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::OpenBitmapBits(int32_t format, int32_t width, int32_t height, int32_t stride,
                                            int32_t xDpi, int32_t yDpi, const uint8_t* bits, int32_t,
                                            ocr::IOcrImageDocument** image) {
  Log("OpenBitmapBits(" + std::to_string(format) + ", " + std::to_string(width) + "x" + std::to_string(height) +
      ", " + std::to_string(stride) + ", " + std::to_string(xDpi) + "x" + std::to_string(yDpi) + ")");
  OcrResult result;
  if (Fails("OpenBitmapBits", &result)) return result;
  if (!bits || width <= 0 || height <= 0) return ocr::OcrFailure(ocr::kOcrInvalidArgument, L"empty bitmap");
  *image = new ScriptedBitmap(this);
  return ocr::kOcrOk;
}

OcrResult ScriptedOcrEngine::QueryFile(const wchar_t* path, ocr::IOcrPasswordCallback*, int32_t* value) {
  std::string file = Narrow(path);
  Log("QueryFile(" + file + ")");
  OcrResult result;
  if (Fails("QueryFile", &result)) return result;
  auto known = pageCounts.find(file);
  *value = known == pageCounts.end() ? 1 : known->second;
  return ocr::kOcrOk;
}

ScopedEngine::ScopedEngine(ScriptedOcrEngine* engine) : provider_(std::make_unique<Provider>(engine)) {
  ocr::SetOcrProvider(provider_.get());
}

ScopedEngine::~ScopedEngine() { ocr::SetOcrProvider(nullptr); }

std::vector<std::string> Lines(const ScriptedOcrEngine& engine, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : engine.journal) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

std::shared_ptr<ocr::OcrPageModel> TextPage(const std::vector<std::vector<std::vector<std::wstring>>>& blocks,
                                            int32_t dpi) {
  auto page = std::make_shared<ocr::OcrPageModel>();
  page->width = 8 * dpi + dpi / 2;
  page->height = 11 * dpi;
  page->xDpi = dpi;
  page->yDpi = dpi;
  int32_t top = 100;
  for (const auto& lines : blocks) {
    ocr::OcrBlockModel block;
    block.type = ocr::kOcrBlockText;
    ocr::OcrParagraphModel paragraph;
    paragraph.fonts.push_back(ocr::OcrFont{L"Liberation Serif", 240, false, false, 0});
    for (const auto& words : lines) {
      ocr::OcrLineModel line;
      line.firstChar = static_cast<int32_t>(paragraph.chars.size());
      line.baseline = top + 32;
      line.box = ocr::OcrBox{100, top, 100 + static_cast<int32_t>(words.size()) * 120, top + 40};
      int32_t left = 100;
      for (size_t w = 0; w < words.size(); ++w) {
        if (w > 0) paragraph.chars.push_back(ocr::OcrChar{L' ', ocr::OcrBox{left - 20, top, left, top + 40}, 100, 0});
        ocr::OcrWordModel word;
        word.firstChar = static_cast<int32_t>(paragraph.chars.size());
        word.text = words[w];
        word.box = ocr::OcrBox{left, top, left + 100, top + 40};
        word.confidence = 90;
        int32_t units = std::max<int32_t>(1, static_cast<int32_t>(words[w].size()));
        for (size_t c = 0; c < words[w].size(); ++c) {
          int32_t from = left + static_cast<int32_t>(c) * 100 / units;
          int32_t to = left + static_cast<int32_t>(c + 1) * 100 / units;
          paragraph.chars.push_back(ocr::OcrChar{words[w][c], ocr::OcrBox{from, top, to, top + 40}, 90, 0});
        }
        paragraph.words.push_back(word);
        left += 120;
      }
      paragraph.chars.push_back(ocr::OcrChar{L'\n', ocr::OcrBox{}, 100, -1});
      line.charCount = static_cast<int32_t>(paragraph.chars.size()) - line.firstChar;
      paragraph.lines.push_back(line);
      top += 60;
    }
    block.paragraphs.push_back(std::move(paragraph));
    page->blocks.push_back(std::move(block));
    top += 40;
  }
  return page;
}

}  // namespace ocr_double
