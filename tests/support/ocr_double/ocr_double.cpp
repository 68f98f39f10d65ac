#include "tests/support/ocr_double/ocr_double.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace ocr_double {

namespace {

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; c && *c; ++c) out += static_cast<char>(*c < 0x80 ? *c : '?');
  return out;
}

// The reference count and the engine's bookkeeping of every object made.
template <class Interface>
class Counted : public Interface {
 public:
  explicit Counted(ScriptedOcrEngine* engine) : engine_(engine) { ++engine_->live; }
  int32_t AddRef() override { return ++refs_; }
  int32_t Release() override {
    int32_t count = --refs_;
    if (count == 0) {
      --engine_->live;
      delete this;
    }
    return count;
  }

 protected:
  ~Counted() override = default;
  ScriptedOcrEngine* engine_;

 private:
  int32_t refs_ = 1;
};

// Settings by name, for the export's journal line.
class Settings {
 public:
  ocr::OcrResult Set(const std::string& name, int32_t value) {
    values_[name] = value;
    return ocr::kOcrOk;
  }
  ocr::OcrResult Get(const std::string& name, int32_t* value) const {
    if (!value) return ocr::kOcrPointer;
    auto found = values_.find(name);
    *value = found == values_.end() ? 0 : found->second;
    return ocr::kOcrOk;
  }
  std::string Describe() const {
    std::string text;
    for (const auto& [name, value] : values_) text += " " + name + "=" + std::to_string(value);
    return text;
  }

 private:
  std::map<std::string, int32_t> values_;
};

// What the export asks of every parameter object.
class IDescribed {
 public:
  virtual std::string Describe() const = 0;

 protected:
  ~IDescribed() = default;
};

#define OCR_DOUBLE_SETTING(Name)                                                          \
  ocr::OcrResult Set##Name(int32_t value) override { return settings_.Set(#Name, value); } \
  ocr::OcrResult Get##Name(int32_t* value) override { return settings_.Get(#Name, value); }

class WordParams final : public Counted<ocr::IWordExportParams>, public IDescribed {
 public:
  using Counted::Counted;
  OCR_DOUBLE_SETTING(KeepPictures)
  std::string Describe() const override { return "word" + settings_.Describe(); }

 private:
  Settings settings_;
};

class PresentationParams final : public Counted<ocr::IPresentationExportParams>, public IDescribed {
 public:
  using Counted::Counted;
  std::string Describe() const override { return "presentation"; }
};

class SpreadsheetParams final : public Counted<ocr::ISpreadsheetExportParams>, public IDescribed {
 public:
  using Counted::Counted;
  OCR_DOUBLE_SETTING(SingleTable)
  OCR_DOUBLE_SETTING(KeepNonTableText)
  std::string Describe() const override { return "spreadsheet" + settings_.Describe(); }

 private:
  Settings settings_;
};

class HtmlParams final : public Counted<ocr::IHtmlExportParams>, public IDescribed {
 public:
  using Counted::Counted;
  OCR_DOUBLE_SETTING(KeepPictures)
  OCR_DOUBLE_SETTING(KeepLineBreaks)
  std::string Describe() const override { return "html" + settings_.Describe(); }

 private:
  Settings settings_;
};

class TextParams final : public Counted<ocr::ITextExportParams>, public IDescribed {
 public:
  using Counted::Counted;
  OCR_DOUBLE_SETTING(Encoding)
  OCR_DOUBLE_SETTING(TableData)
  std::string Describe() const override { return "text" + settings_.Describe(); }

 private:
  Settings settings_;
};

#undef OCR_DOUBLE_SETTING

std::string DescribeParameters(ocr::IOcrObject* parameters) {
  if (!parameters) return "none";
  // Every parameter object of this engine is described.
  if (auto* p = dynamic_cast<IDescribed*>(parameters)) return p->Describe();
  return "foreign";
}

class ScriptedDocument final : public Counted<ocr::IOcrDocument> {
 public:
  using Counted::Counted;

  ocr::OcrResult AddFile(const wchar_t* path, const wchar_t* password, const uint32_t* pages, uint32_t count,
                         ocr::IOcrProgressSink* sink) override {
    std::string list;
    for (uint32_t i = 0; pages && i < count; ++i) list += (i ? "," : "") + std::to_string(pages[i]);
    engine_->Log("AddFile(" + Narrow(path) + ", " + (password ? Narrow(password) : "-") + ", [" + list + "])");
    ocr::OcrResult result;
    if (engine_->Fails("AddFile", &result)) return result;
    int16_t cancel = 0;
    if (sink) sink->OnProgress(100, &cancel);
    return cancel ? ocr::kOcrAborted : ocr::kOcrOk;
  }
  ocr::OcrResult Process(ocr::IOcrProgressSink* sink) override {
    engine_->Log("Process");
    ocr::OcrResult result;
    if (engine_->Fails("Process", &result)) return result;
    for (int32_t value : engine_->progress) {
      int16_t cancel = 0;
      if (sink) sink->OnProgress(value, &cancel);
      if (cancel) {
        engine_->Log("Process cancelled at " + std::to_string(value));
        ocr::SetOcrErrorText(L"cancelled");
        return ocr::kOcrAborted;
      }
    }
    return ocr::kOcrOk;
  }
  ocr::OcrResult Export(const wchar_t* path, uint32_t kind, ocr::IOcrObject* parameters,
                        ocr::IOcrProgressSink* sink) override {
    engine_->Log("Export(" + Narrow(path) + ", " + std::to_string(kind) + ", " + DescribeParameters(parameters) + ")");
    ocr::OcrResult result;
    if (engine_->Fails("Export", &result)) return result;
    std::string file = Narrow(path);
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
      std::fputs("recognised\n", out);
      std::fclose(out);
    } else {
      ocr::SetOcrErrorText(L"cannot write the output");
      return ocr::kOcrFail;
    }
    int16_t cancel = 0;
    if (sink) sink->OnProgress(100, &cancel);
    return ocr::kOcrOk;
  }
  ocr::OcrResult Close() override {
    engine_->Log("Close");
    ocr::OcrResult result;
    return engine_->Fails("Close", &result) ? result : ocr::kOcrOk;
  }
};

template <class Made, class Interface>
ocr::OcrResult Make(ScriptedOcrEngine* engine, const char* operation, Interface** out) {
  engine->Log(operation);
  ocr::OcrResult result;
  if (engine->Fails(operation, &result)) return result;
  if (!out) return ocr::kOcrPointer;
  *out = new Made(engine);
  return ocr::kOcrOk;
}

}  // namespace

bool ScriptedOcrEngine::Fails(const std::string& operation, ocr::OcrResult* result) {
  if (std::find(throwing.begin(), throwing.end(), operation) != throwing.end())
    throw std::runtime_error(operation + " threw");
  auto found = failures.find(operation);
  if (found == failures.end()) return false;
  ocr::SetOcrErrorText(found->second.text);
  *result = found->second.result;
  return true;
}

ocr::OcrResult ScriptedOcrEngine::CreateDocument(ocr::IOcrDocument** document) {
  return Make<ScriptedDocument>(this, "CreateDocument", document);
}
ocr::OcrResult ScriptedOcrEngine::CreateWordExportParams(ocr::IWordExportParams** p) {
  return Make<WordParams>(this, "CreateWordExportParams", p);
}
ocr::OcrResult ScriptedOcrEngine::CreatePresentationExportParams(ocr::IPresentationExportParams** p) {
  return Make<PresentationParams>(this, "CreatePresentationExportParams", p);
}
ocr::OcrResult ScriptedOcrEngine::CreateSpreadsheetExportParams(ocr::ISpreadsheetExportParams** p) {
  return Make<SpreadsheetParams>(this, "CreateSpreadsheetExportParams", p);
}
ocr::OcrResult ScriptedOcrEngine::CreateHtmlExportParams(ocr::IHtmlExportParams** p) {
  return Make<HtmlParams>(this, "CreateHtmlExportParams", p);
}
ocr::OcrResult ScriptedOcrEngine::CreateTextExportParams(ocr::ITextExportParams** p) {
  return Make<TextParams>(this, "CreateTextExportParams", p);
}

}  // namespace ocr_double
