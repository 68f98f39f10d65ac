/*
 * Keeps numbered settings in a map on each parameter object, and reads them back for the code that
 * recognises and exports. NewOcrParams picks the interface an object implements, while the storage
 * lives in one plain base class that OcrNumberSettings can reach from any of them. The helpers at
 * the end walk from document processing to page processing to recognition through object settings,
 * and turn the result into a language text. Objects and strings handed out belong to the caller,
 * who must release or free them.
 */
#include "platform/ocr/ocr_settings.h"

#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_languages.h"

namespace ocr {

namespace {

// The three slots are independent: setting number 7 and then text "a" under one key leaves both
// readable. hasText tells an empty text from none.
struct Setting {
  int32_t number = 0;
  OcrPtr<IOcrObject> object;
  std::wstring text;
  bool hasText = false;
};

// The settings every parameter object of this framework stores.
class CSettingsStore {
 public:
  // Being virtual, this also makes the class polymorphic, as the dynamic_cast in OcrNumberSettings
  // needs.
  virtual ~CSettingsStore() = default;
  std::map<int32_t, Setting> settings_;
};

template <class Family>
class CSettings final : public COcrCounted<Family>, public CSettingsStore {
 public:
  explicit CSettings(OcrParamsKind kind) : kind_(kind) {}

  OcrParamsKind GetKind() const override { return kind_; }
  OcrResult SetValue(int32_t setting, int32_t value) override {
    // Writing creates the entry, while the getters use find, so reading an unset number never adds
    // one that OcrNumberSettings would list.
    Setting& s = settings_[setting];
    s.number = value;
    return kOcrOk;
  }
  OcrResult GetValue(int32_t setting, int32_t* value) override {
    if (!value) return kOcrPointer;
    auto found = settings_.find(setting);
    *value = found == settings_.end() ? 0 : found->second.number;
    return kOcrOk;
  }
  OcrResult SetObject(int32_t setting, IOcrObject* value) override {
    settings_[setting].object = OcrPtr<IOcrObject>::Share(value);
    return kOcrOk;
  }
  OcrResult GetObject(int32_t setting, IOcrObject** value) override {
    if (!value) return kOcrPointer;
    auto found = settings_.find(setting);
    *value = found == settings_.end() ? nullptr : found->second.object.Get();
    // The caller receives a reference of its own, so the object outlives a later SetObject on this
    // setting.
    if (*value) (*value)->AddRef();
    return kOcrOk;
  }
  OcrResult SetText(int32_t setting, const wchar_t* text) override {
    Setting& s = settings_[setting];
    s.text = text ? text : L"";
    // After a null text GetText gives null again, but after L"" it gives an allocated empty
    // string.
    s.hasText = text != nullptr;
    return kOcrOk;
  }
  OcrResult GetText(int32_t setting, wchar_t** text) override {
    if (!text) return kOcrPointer;
    auto found = settings_.find(setting);
    *text = found == settings_.end() || !found->second.hasText ? nullptr : AllocOcrString(found->second.text.c_str());
    return kOcrOk;
  }

 private:
  OcrParamsKind kind_;
};

}  // namespace

IOcrParams* NewOcrParams(OcrParamsKind kind) {
  switch (kind) {
    case OcrParamsKind::kWordExport: return new (std::nothrow) CSettings<IWordExportParams>(kind);
    case OcrParamsKind::kTextExport: return new (std::nothrow) CSettings<ITextExportParams>(kind);
    case OcrParamsKind::kSpreadsheetExport: return new (std::nothrow) CSettings<ISpreadsheetExportParams>(kind);
    case OcrParamsKind::kHtmlExport: return new (std::nothrow) CSettings<IHtmlExportParams>(kind);
    case OcrParamsKind::kPresentationExport: return new (std::nothrow) CSettings<IPresentationExportParams>(kind);
    // Other kinds get the plain interface, yet GetKind still reports the kind asked for.
    default: return new (std::nothrow) CSettings<IOcrParams>(kind);
  }
}

int32_t ReadOcrSetting(IOcrParams* params, int32_t setting, int32_t fallback) {
  int32_t value = 0;
  // A stored 0 can't be told from an unset number here, so both give the fallback.
  if (!params || params->GetValue(setting, &value) < 0 || value == 0) return fallback;
  return value;
}

}  // namespace ocr

namespace ocr {

namespace {

class CIntCollection final : public COcrCounted<IOcrIntCollection> {
 public:
  OcrResult GetCount(int32_t* count) override {
    if (!count) return kOcrPointer;
    *count = static_cast<int32_t>(values_.size());
    return kOcrOk;
  }
  OcrResult GetItem(int32_t index, int32_t* value) override {
    if (!value) return kOcrPointer;
    // With three values, indexes 0 to 2 pass; an empty collection refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= values_.size())
      return OcrFailure(kOcrInvalidArgument, L"index out of range");
    *value = values_[index];
    return kOcrOk;
  }
  OcrResult Add(int32_t value) override {
    values_.push_back(value);
    return kOcrOk;
  }

 private:
  std::vector<int32_t> values_;
};

}  // namespace

std::map<int32_t, int32_t> OcrNumberSettings(IOcrParams* params) {
  std::map<int32_t, int32_t> numbers;
  // A cross-cast: the interface and the store are unrelated bases of CSettings, so only the
  // runtime type links them. Null or a foreign object gives null.
  auto* store = dynamic_cast<CSettingsStore*>(params);
  if (!store) return numbers;
  for (const auto& [setting, value] : store->settings_) {
    // An entry whose object or text was set back to null counts as a number again, 0 if none was
    // stored.
    if (!value.object && !value.hasText) numbers[setting] = value.number;
  }
  return numbers;
}

IOcrIntCollection* NewOcrIntCollection() { return new (std::nothrow) CIntCollection(); }

std::wstring RecognitionLanguageText(IOcrParams* recognition) {
  if (!recognition) return L"English";
  OcrPtr<IOcrObject> language;
  // An object with an empty language text doesn't end the search; the name setting is tried next.
  if (recognition->GetObject(kRecognitionLanguage, language.Out()) >= 0 && language) {
    std::wstring text = LanguageTextOf(language.Get());
    if (!text.empty()) return text;
  }
  wchar_t* name = nullptr;
  if (recognition->GetText(kRecognitionLanguageName, &name) >= 0 && name) {
    std::wstring text = name;
    // GetText allocated this buffer, so it is freed once copied, before either return.
    FreeOcrString(name);
    if (!text.empty()) return text;
  }
  return L"English";
}

IOcrParams* RecognitionParamsOf(IOcrParams* documentProcessing) {
  if (!documentProcessing) return nullptr;
  OcrPtr<IOcrObject> page;
  if (documentProcessing->GetObject(kDocumentPageProcessing, page.Out()) < 0) return nullptr;
  auto* pageParams = dynamic_cast<IOcrParams*>(page.Get());
  if (!pageParams) return nullptr;
  OcrPtr<IOcrObject> recognition;
  if (pageParams->GetObject(kPageProcessingRecognition, recognition.Out()) < 0) return nullptr;
  auto* result = dynamic_cast<IOcrParams*>(recognition.Get());
  // The local pointer holds its reference only until return, so the caller needs another.
  if (result) result->AddRef();
  return result;
}

}  // namespace ocr
