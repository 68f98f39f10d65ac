/*
 * Converts a source file through one engine document: add the file, process it, export it, close
 * it. The public methods choose the export kind and parameters, then ConvertTo or ConvertCatching
 * clears the cancel count, calls RunConversion and turns an engine exception into a logged false.
 * During each stage a CStageSink carries the engine's callbacks to the converter, which maps three
 * stages onto one percentage, and carries a cancel request back. The progress pointer, last
 * reported value and cancel count belong to the converter, so it can run only one conversion at a
 * time.
 */
#include "ocr/fr_engine_converter.h"

#include "api/logger.h"
#include "ocr/abbyy_exception.h"

namespace {

// Hundredths of a percent at which the three stages start.
constexpr int64_t kStageOpening = 0;
// A stage covers a third of the scale, 10000 / 3 = 3333 hundredths; the later starts are the next
// whole percents, 34 and 67.
constexpr int64_t kStageRecognising = 3400;
constexpr int64_t kStageExporting = 6700;
constexpr int64_t kStageCount = 3;

// Holds one reference on an engine object and releases it at the end.
template <class T>
class OcrRef {
 public:
  OcrRef() = default;
  // Takes over the caller's reference without adding one, so the caller must not release the
  // object afterwards.
  explicit OcrRef(T* object) : object_(object) {}
  ~OcrRef() {
    if (object_) object_->Release();
  }
  // A copy would release the same reference twice.
  OcrRef(const OcrRef&) = delete;
  OcrRef& operator=(const OcrRef&) = delete;
  T* Get() const { return object_; }
  // Meant for an empty holder: an object already held would be overwritten without a release.
  T** Out() { return &object_; }
  T* operator->() const { return object_; }

 private:
  T* object_ = nullptr;
};

// The progress advice of one stage.
class CStageSink final : public ocr::IOcrProgressSink {
 public:
  // The owner is borrowed; the sinks are locals of its own RunConversion, so it outlives them.
  CStageSink(CFREngineConverter* owner, int64_t base) : owner_(owner), base_(base) {}

  // A cancel request travels through the out value, not the result: the callback still returns
  // kOcrOk, and no progress is reported for that call. Without a place to write the answer it
  // fails with kOcrPointer before anything else.
  ocr::OcrResult OnProgress(int32_t percentage, int16_t* cancel) override {
    if (!cancel) return ocr::kOcrPointer;
    if (owner_->IsCancelled()) {
      *cancel = static_cast<int16_t>(ocr::kOcrTrue);
      return ocr::kOcrOk;
    }
    *cancel = ocr::kOcrFalse;
    owner_->ReportStageProgress(base_, percentage);
    return ocr::kOcrOk;
  }

 private:
  CFREngineConverter* owner_;
  int64_t base_;
};

void LogEngineError(const char* message, const char* function) {
  std::wstring details = ocr::GetOcrErrorText();
  // Widens the message char by char, which is right for ASCII only; the callers pass plain
  // literals.
  std::wstring text(message, message + std::char_traits<char>::length(message));
  nsUtility::LogMessageWithDetailsW(0, text.c_str(), details.c_str(), __FILE__, function, __LINE__);
}

}  // namespace

CFREngineConverter::CFREngineConverter(ocr::IOcrEngine* engine, CProcessParams* params)
    : engine_(engine), params_(params) {}

// Counts for the running conversion only, since ConvertTo and ConvertCatching set the count back
// to 0 when they start.
void CFREngineConverter::Cancel() { cancelCount_.fetch_add(1); }

void CFREngineConverter::ReportStageProgress(int64_t base, int32_t percentage) {
  // Recognising at 50 percent gives 3400 + 5000 / 3 = 3400 + 1666 = 5066, reported as 50.66. The
  // cast widens before the multiplication, so a large percentage cannot overflow 32 bits.
  int64_t value = base + static_cast<int64_t>(percentage) * 100 / kStageCount;
  // Lets through only steps of at least one percent: in the opening stage 2 percent gives 66 and
  // is dropped, 3 percent gives 100 and is reported. Exporting at 99 percent gives 6700 + 3300 =
  // 10000 and is dropped too, so this method never reports 100 percent.
  if (value > 9999 || value < lastProgress_ + 100) return;
  lastProgress_ = value;
  if (progress_) progress_->OnProgress(static_cast<float>(value) / 100.0f);
}

bool CFREngineConverter::RunConversion(uint32_t kind, ocr::IOcrObject* exportParams,
                                       const wchar_t* source, const wchar_t* output,
                                       const wchar_t* password, uint32_t passwordLength,
                                       const uint32_t* pages, uint32_t count,
                                       IOcrConversionProgress* progress) {
  // Takes the reference before the first return, so the export parameters are released on each way
  // out, exceptions included; callers hand them over and must not release them.
  OcrRef<ocr::IOcrObject> parameters(exportParams);
  if (!engine_ || !source || !output) return false;
  progress_ = progress;
  OcrRef<ocr::IOcrDocument> document;
  CheckFREngineResult(engine_->CreateDocument(document.Out()));
  if (!document.Get()) return false;
  // Each return after this point calls close() first; the holder releases the document only
  // afterwards, at the end of the scope.
  auto close = [&] { CheckFREngineResult(document->Close()); };

  lastProgress_ = 0;
  if (IsCancelled()) {
    close();
    return false;
  }
  CStageSink opening(this, kStageOpening);
  // A password of length 0 is passed as null, and so is a page list with a count of 0.
  const wchar_t* passwordText = password && passwordLength ? password : nullptr;
  if (document->AddFile(source, passwordText, count ? pages : nullptr, count, &opening) != ocr::kOcrOk) {
    LogEngineError("add image file failed!", "ConvertTo");
    close();
    return false;
  }

  // Back to 0, so the next stage's first callback passes the one-percent filter even at 0 percent:
  // 3400 is at least 0 + 100.
  lastProgress_ = 0;
  // A cancel that arrives between two stages has no callback to carry it, so it is looked for here
  // before the next stage starts.
  if (IsCancelled()) {
    close();
    return false;
  }
  CStageSink recognising(this, kStageRecognising);
  // Only a negative result fails here, so a positive success code goes on; AddFile and Export must
  // return exactly kOcrOk.
  if (document->Process(&recognising) < 0) {
    LogEngineError("process failed!", "ConvertTo");
    close();
    return false;
  }

  lastProgress_ = 0;
  CStageSink exporting(this, kStageExporting);
  if (document->Export(output, kind, parameters.Get(), &exporting) != ocr::kOcrOk) {
    LogEngineError("export failed!", "ConvertTo");
    close();
    return false;
  }
  // A failing Close throws, so the conversion then ends as false although the export itself
  // succeeded.
  close();
  return true;
}

bool CFREngineConverter::ConvertTo(uint32_t kind, ocr::IOcrObject* exportParams, uint32_t flags,
                                   const wchar_t* source, const wchar_t* output,
                                   const wchar_t* password, uint32_t passwordLength,
                                   const uint32_t* pages, uint32_t count,
                                   IOcrConversionProgress* progress) {
  cancelCount_.store(0);
  // Only bit 1 of flags is read: 2 and 3 turn table detection on, while 1 and 4 leave the setting
  // as it was.
  if ((flags & 2) && params_) params_->detectTables = true;
  try {
    bool ok = RunConversion(kind, exportParams, source, output, password, passwordLength, pages, count,
                            progress);
    // The progress object belongs to the caller and may be gone after the return, so the pointer
    // is cleared on each way out.
    progress_ = nullptr;
    return ok;
  } catch (const ztOCR::CAbbyyException& e) {
    progress_ = nullptr;
    nsUtility::LogMessageW(0, e.Text().c_str(), __FILE__, "ConvertTo", __LINE__);
    return false;
  } catch (...) {
    // Exceptions other than engine errors go on to the caller, but the borrowed pointer is cleared
    // first.
    progress_ = nullptr;
    throw;
  }
}

// Does the work of ConvertTo without flags or a page list: RunConversion gets null and 0 for the
// pages. `function` only names the caller in the log.
bool CFREngineConverter::ConvertCatching(uint32_t kind, ocr::IOcrObject* exportParams,
                                         const wchar_t* source, const wchar_t* output,
                                         const wchar_t* password, uint32_t passwordLength,
                                         IOcrConversionProgress* progress, const char* function) {
  cancelCount_.store(0);
  try {
    bool ok = RunConversion(kind, exportParams, source, output, password, passwordLength, nullptr, 0,
                            progress);
    progress_ = nullptr;
    return ok;
  } catch (const ztOCR::CAbbyyException& e) {
    progress_ = nullptr;
    nsUtility::LogMessageW(0, e.Text().c_str(), __FILE__, function, __LINE__);
    return false;
  } catch (...) {
    progress_ = nullptr;
    throw;
  }
}

namespace {

// Makes the export parameters of a family through the engine; throws
// CAbbyyException when the engine refuses.
template <class Params>
ocr::IOcrObject* MakeParams(ocr::IOcrEngine* engine, ocr::OcrResult (ocr::IOcrEngine::*create)(Params**)) {
  // Without an engine the result is null, and RunConversion then returns false. A created object's
  // reference passes through the caller to RunConversion, which releases it.
  if (!engine) return nullptr;
  Params* parameters = nullptr;
  CheckFREngineResult((engine->*create)(&parameters));
  return parameters;
}

}  // namespace

bool CFREngineConverter::ConvertToDocx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  // MakeParams runs while the arguments are evaluated, before ConvertCatching is entered, so its
  // exceptions need this outer try. They end as false without a log line.
  try {
    return ConvertCatching(ocr::kOcrExportDocx, MakeParams(engine_, &ocr::IOcrEngine::CreateWordExportParams),
                           source, output, password, passwordLength, progress, "ConvertToNoThrow");
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
}

bool CFREngineConverter::ConvertToPptx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  try {
    return ConvertCatching(ocr::kOcrExportPptx,
                           MakeParams(engine_, &ocr::IOcrEngine::CreatePresentationExportParams), source,
                           output, password, passwordLength, progress, "ConvertToNoThrow");
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
}

bool CFREngineConverter::ConvertToSpreadsheet(const wchar_t* source, const wchar_t* output, bool optionA,
                                              bool optionB, uint32_t optionC, const wchar_t* password,
                                              uint32_t passwordLength, IOcrConversionProgress* progress) {
  try {
    ocr::ISpreadsheetExportParams* parameters = nullptr;
    if (engine_) {
      CheckFREngineResult(engine_->CreateSpreadsheetExportParams(&parameters));
      // Each option only switches its setting on; when it is false, the parameter object keeps the
      // value it was created with.
      if (parameters && optionA) parameters->SetSingleTable(ocr::kOcrTrue);
      if (parameters && optionB) parameters->SetKeepNonTableText(ocr::kOcrTrue);
    }
    // Any nonzero optionC selects XLSX and 0 selects XLS; the parameter object is made the same
    // way for both.
    return ConvertCatching(optionC ? ocr::kOcrExportXlsx : ocr::kOcrExportXls, parameters, source, output,
                           password, passwordLength, progress, "ConvertToNoThrow");
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
}

bool CFREngineConverter::ConvertToRtf(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                      uint32_t passwordLength, IOcrConversionProgress* progress) {
  try {
    // RTF uses the same Word parameter family as DOCX; only the export kind differs.
    return ConvertCatching(ocr::kOcrExportRtf, MakeParams(engine_, &ocr::IOcrEngine::CreateWordExportParams),
                           source, output, password, passwordLength, progress, "ConvertToNoThrow");
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
}

bool CFREngineConverter::ConvertToHtml(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  // No parameter object is created, so no engine call can throw before ConvertCatching's own try
  // and no outer one is needed.
  return ConvertCatching(ocr::kOcrExportHtml, nullptr, source, output, password, passwordLength, progress,
                         "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToText(const wchar_t* source, const wchar_t* output, bool optionA, bool optionB,
                                       const wchar_t* password, uint32_t passwordLength,
                                       IOcrConversionProgress* progress) {
  try {
    ocr::ITextExportParams* parameters = nullptr;
    if (engine_) {
      CheckFREngineResult(engine_->CreateTextExportParams(&parameters));
      // optionB wins: both options together give UTF-16, optionA alone gives UTF-8, and neither
      // leaves the encoding untouched.
      if (parameters && optionB) parameters->SetEncoding(ocr::kOcrTextUtf16);
      else if (parameters && optionA) parameters->SetEncoding(ocr::kOcrTextUtf8);
    }
    return ConvertCatching(ocr::kOcrExportText, parameters, source, output, password, passwordLength, progress,
                           "ConvertToNoThrow");
  } catch (const ztOCR::CAbbyyException&) {
    return false;
  }
}

bool CFREngineConverter::ConvertToKind12(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                         uint32_t passwordLength, IOcrConversionProgress* progress) {
  // The kind goes to the engine's Export as it stands, with null export parameters.
  return ConvertCatching(12, nullptr, source, output, password, passwordLength, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToKind14(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                         uint32_t passwordLength, IOcrConversionProgress* progress) {
  return ConvertCatching(14, nullptr, source, output, password, passwordLength, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToKind15(const wchar_t* source, const wchar_t* output, uint32_t,
                                         const wchar_t* password, uint32_t passwordLength,
                                         IOcrConversionProgress* progress) {
  return ConvertCatching(15, nullptr, source, output, password, passwordLength, progress, "ConvertToNoThrow");
}

std::unique_ptr<CFREngineConverter> CreateOcrConverter(ocr::IOcrEngine* engine, CProcessParams* params) {
  auto converter = std::make_unique<CFREngineConverter>(engine, params);
  // The set is initialised before the converter is handed out. Null is allowed: it is skipped
  // here, and ConvertTo tests for it before touching the table setting.
  if (params) params->Init();
  return converter;
}
