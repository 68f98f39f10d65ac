/*
 * Runs a document through the engine in three steps (add, process, export) and turns an engine
 * failure into a log entry and the answer false. The public conversions differ in their export
 * kind and in the maker of the export parameters; they go through Guarded, which resets the cancel
 * state, to RunConversion, which does the work. For each step RunConversion connects a callback on
 * its own stack, which reports back through ReportStageProgress and ReportStageEnd. The cancel
 * count, the last progress value and the progress sink are members, so one converter can run only
 * one conversion at a time.
 */
#include "ocr/whole_file/fr_engine_converter.h"

#include "api/logger.h"
#include "ocr/engine/abbyy_exception.h"
#include "ocr/whole_file/fr_engine_progress_callback.h"
#include "platform/ocr/ocr_counted.h"

namespace {

using ocr::OcrPtr;

// Hundredths of a percent at which the three stages start, and their
// number.
constexpr int64_t kStageOpening = 0;
constexpr int64_t kStageRecognising = 3400;
constexpr int64_t kStageExporting = 6700;
// Divides a stage's own percentage, so with 3 a stage adds at most 10000 / 3 = 3333 to its start.
constexpr int64_t kStageCount = 3;

// Kind 0 is used for failures that end the conversion, 1 for a failed callback connection, which
// it survives. Callers log before they undo the advice and close the document, so that no other
// engine call comes between the failure and the reading of its text.
void LogEngineError(int kind, const wchar_t* message, const char* function) {
  CFREngineString details;
  GetFREngineErrorText(&details);
  nsUtility::LogMessageWithDetailsW(kind, message, details.Get(), nullptr, function, 0);
}

// The advice of one stage's callback on the document; undone when it goes.
class CStageAdvice {
 public:
  // A failed Advise is only logged: document_ stays null, Undo then does nothing, and the stage
  // runs without progress or cancel events.
  CStageAdvice(ocr::IOcrDocument* document, CFREngineProgressCallback* callback) {
    uint32_t cookie = 0;
    if (document->Advise(callback, &cookie) < 0) {
      LogEngineError(1, L"connect callback failed!", "ConvertTo");
      return;
    }
    document_ = document;
    cookie_ = cookie;
  }
  ~CStageAdvice() { Undo(); }
  CStageAdvice(const CStageAdvice&) = delete;
  CStageAdvice& operator=(const CStageAdvice&) = delete;

  // Clearing document_ makes a second call harmless, which matters because the destructor runs
  // after each explicit Undo. The document is not owned and must outlive this object.
  void Undo() {
    if (document_) document_->Unadvise(cookie_);
    document_ = nullptr;
    cookie_ = 0;
  }

 private:
  ocr::IOcrDocument* document_ = nullptr;
  uint32_t cookie_ = 0;
};

// Checks the result of a Create call and passes the object on. An object that came with a failed
// result is released before the check, because an exception thrown there would lose the only
// pointer to it.
template <class Family>
Family* Made(ocr::OcrResult result, Family* made) {
  if (result < 0 && made) {
    made->Release();
    made = nullptr;
  }
  CheckFREngineResult(result);
  return made;
}

// The export-parameter makers of the kinds.
CFREngineConverter::ExportParamsMaker WordMaker() {
  return [](ocr::IOcrEngine* engine) -> ocr::IOcrParams* {
    ocr::IWordExportParams* p = nullptr;
    ocr::OcrResult made = engine->CreateWordExportParams(&p);
    p = Made(made, p);
    if (p) {
      // These settings serve both docx and rtf, as the two conversions share this maker.
      p->SetValue(9, ocr::kOcrTrue);
      p->SetValue(19, 2);
    }
    return p;
  };
}

CFREngineConverter::ExportParamsMaker PresentationMaker() {
  return [](ocr::IOcrEngine* engine) -> ocr::IOcrParams* {
    ocr::IPresentationExportParams* p = nullptr;
    ocr::OcrResult made = engine->CreatePresentationExportParams(&p);
    p = Made(made, p);
    if (p) p->SetValue(14, ocr::kOcrTrue);
    return p;
  };
}

CFREngineConverter::ExportParamsMaker SpreadsheetMaker(bool optionA, bool optionB) {
  return [optionA, optionB](ocr::IOcrEngine* engine) -> ocr::IOcrParams* {
    ocr::ISpreadsheetExportParams* p = nullptr;
    ocr::OcrResult made = engine->CreateSpreadsheetExportParams(&p);
    p = Made(made, p);
    // The options only switch settings on; a false option leaves the engine's own value in place
    // instead of writing a false one.
    if (p && optionA) p->SetValue(ocr::kSpreadsheetSingleTable, ocr::kOcrTrue);
    if (p && optionB) p->SetValue(ocr::kSpreadsheetKeepNonTableText, ocr::kOcrTrue);
    return p;
  };
}

CFREngineConverter::ExportParamsMaker TextMaker(bool optionA, bool optionB) {
  return [optionA, optionB](ocr::IOcrEngine* engine) -> ocr::IOcrParams* {
    ocr::ITextExportParams* p = nullptr;
    ocr::OcrResult made = engine->CreateTextExportParams(&p);
    p = Made(made, p);
    if (p && optionB) {
      p->SetValue(ocr::kTextExportEncoding, ocr::kOcrTextUtf16);
    } else if (p && optionA) {
      p->SetValue(ocr::kTextExportEncoding, ocr::kOcrTextUtf8);
    }
    return p;
  };
}

CFREngineConverter::ExportParamsMaker Kind15Maker(uint32_t value) {
  return [value](ocr::IOcrEngine* engine) -> ocr::IOcrParams* {
    ocr::IOcrParams* p = nullptr;
    ocr::OcrResult made = engine->CreateParams(ocr::OcrParamsKind::kKind15Export, &p);
    p = Made(made, p);
    // A value above 1 is not an error: the setting is left as the engine made it.
    if (p && value <= 1) p->SetValue(14, static_cast<int32_t>(value));
    return p;
  };
}

}  // namespace

// Null parameters are accepted: nothing is applied, and Process later gets a null pointer. An
// exception from ApplyPageParams leaves the constructor, and CreateOcrConverter turns a
// CAbbyyException into null.
CFREngineConverter::CFREngineConverter(ocr::IOcrEngine* engine, CProcessParams* params)
    : engine_(engine), params_(params) {
  if (params_ && !params_->IsEmpty()) params_->ApplyPageParams();
}

CFREngineConverter::~CFREngineConverter() = default;

// Only the difference between zero and non-zero is read, so repeated calls act like one. The
// counter is atomic because the caller may be on another thread than the conversion.
void CFREngineConverter::Cancel() { cancelCount_.fetch_add(1); }

// Maps a stage's percentage to the overall one and passes it on only if it is at least one percent
// above the last report. Recognition at 50 gives 3400 + 5000 / 3 = 5066, reported as 50.66; the
// next report needs 5166, which a stage percentage of 53 reaches (3400 + 1766). Values above 9999
// are dropped, so export at 98 still reports 99.66 while 99 gives 10000 and reports nothing.
void CFREngineConverter::ReportStageProgress(int64_t base, int64_t count, int32_t percentage) {
  if (count <= 0) return;
  int64_t value = base + static_cast<int64_t>(percentage) * 100 / count;
  if (value > 9999 || value < lastProgress_ + 100) return;
  lastProgress_ = value;
  if (progress_) progress_->OnProgress(static_cast<float>(value / 100.0));
}

void CFREngineConverter::ReportStageEnd() {
  // A stage that has already reported more than 9 percent gets no extra report. Storing 1000 also
  // means that the next progress event must reach 1100 to be passed on.
  if (lastProgress_ > 900) return;
  lastProgress_ = 1000;
  if (progress_) progress_->OnProgress(10.0f);
}

bool CFREngineConverter::RunConversion(uint32_t kind, const ExportParamsMaker& maker, const wchar_t* source,
                                       const wchar_t* output, const wchar_t* password, uint32_t passwordLength,
                                       const uint32_t* pages, uint32_t count, IOcrConversionProgress* progress) {
  // Missing arguments answer false before the engine is touched, and without a log entry.
  if (!engine_ || !source || !output) return false;
  OcrPtr<ocr::IOcrDocument> document;
  CheckFREngineResult(engine_->CreateDocument(document.Out()));
  OcrPtr<ocr::IOcrParams> prepare;
  CheckFREngineResult(engine_->CreateParams(ocr::OcrParamsKind::kPrepareImageMode, prepare.Out()));
  // A creation call can pass the result check and still leave its pointer null; that is treated as
  // a failure too, since both objects are used unchecked from here on.
  if (!document || !prepare) throw ztOCR::CAbbyyException(std::wstring(L"the engine made no document"));
  prepare->SetValue(ocr::kPrepareImageDetectOrientation, ocr::kOcrTrue);
  CFREngineString sourceText(source);
  progress_ = progress;
  // The result of Close is checked as well, so a close that makes the check throw turns even a
  // finished export into false.
  auto close = [&document] { CheckFREngineResult(document->Close()); };

  // Stage 1: adding the file.
  {
    CFREngineProgressCallback callback(this, kStageOpening, kStageCount);
    // Declared after the callback and therefore destroyed before it, so the document is
    // disconnected while the callback still exists. The callback's reference counting does nothing
    // and could not keep it alive.
    CStageAdvice advice(document.Get(), &callback);
    // Each stage starts again from 0, so that the one-percent step is not measured against the
    // previous stage. After 3333 from adding, the 3400 of recognition would otherwise fall below
    // 3433 and be dropped.
    lastProgress_ = 0;
    if (IsCancelled()) {
      // Undo has to come before close here and on the other exits; left to the destructor,
      // Unadvise would be called on a document already closed.
      advice.Undo();
      close();
      return false;
    }
    OcrPtr<ocr::IOcrIntCollection> collection;
    if (pages && count != 0) {
      engine_->CreateIntCollection(collection.Out());
      for (uint32_t i = 0; collection && i < count; ++i) collection->Add(static_cast<int32_t>(pages[i]));
    }
    ocr::OcrResult added;
    if (password && passwordLength != 0) {
      // Takes exactly passwordLength characters, so the length decides where the password ends,
      // not a terminating zero.
      CFREngineString passwordText(std::wstring(password, passwordLength));
      added = document->AddImageFileWithPassword(sourceText.Get(), passwordText.Get(), prepare.Get(), collection.Get());
    } else {
      added = document->AddImageFile(sourceText.Get(), prepare.Get(), collection.Get());
    }
    // Any result other than 0 ends the conversion here and at the export, whereas Process fails
    // only on a negative one.
    if (added != 0) {
      LogEngineError(0, L"add image file failed!", "ConvertTo");
      advice.Undo();
      close();
      return false;
    }
  }

  // Stage 2: recognition.
  {
    CFREngineProgressCallback callback(this, kStageRecognising, kStageCount);
    CStageAdvice advice(document.Get(), &callback);
    lastProgress_ = 0;
    if (IsCancelled()) {
      advice.Undo();
      close();
      return false;
    }
    // Applied again for every conversion, after the constructor's own call. ConvertTo changes
    // pageStep2Params before this point.
    if (params_) params_->ApplyPageParams();
    OcrPtr<ocr::IOcrParams> processing =
        OcrPtr<ocr::IOcrParams>::Share(params_ ? params_->documentProcessingParams.Get() : nullptr);
    if (document->Process(processing.Get()) < 0) {
      LogEngineError(0, L"process failed!", "ConvertTo");
      advice.Undo();
      close();
      return false;
    }
  }

  // Stage 3: the export.
  OcrPtr<ocr::IOcrParams> exportParams(maker ? maker(engine_) : nullptr);
  CFREngineString outputText(output);
  CFREngineProgressCallback callback(this, kStageExporting, kStageCount);
  // Unlike the first two stages this one has no block of its own, so the advice lives until the
  // function returns and is undone by hand before each close.
  CStageAdvice advice(document.Get(), &callback);
  lastProgress_ = 0;
  if (document->Export(outputText.Get(), kind, exportParams.Get()) != 0) {
    LogEngineError(0, L"export failed!", "ConvertTo");
    advice.Undo();
    close();
    return false;
  }
  advice.Undo();
  close();
  return true;
}

bool CFREngineConverter::Guarded(uint32_t kind, const ExportParamsMaker& maker, const wchar_t* source,
                                 const wchar_t* output, const wchar_t* password, uint32_t passwordLength,
                                 const uint32_t* pages, uint32_t count, IOcrConversionProgress* progress,
                                 const char* function) {
  // Forgets cancels from before this call; a Cancel counts only once the conversion has started.
  cancelCount_.store(0);
  // Clears the caller's progress sink on every way out, exceptions of other types included, so
  // that no later event can reach an object the caller may have destroyed.
  struct SinkReset {
    IOcrConversionProgress** sink;
    ~SinkReset() { *sink = nullptr; }
  } reset{&progress_};
  try {
    return RunConversion(kind, maker, source, output, password, passwordLength, pages, count, progress);
  } catch (const ztOCR::CAbbyyException& e) {
    std::wstring text = e.Text();
    nsUtility::LogMessageW(0, text.c_str(), nullptr, function, 0);
    return false;
  }
}

bool CFREngineConverter::ConvertTo(uint32_t kind, ocr::IOcrParams* exportParams, uint32_t flags,
                                   const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                   uint32_t passwordLength, const uint32_t* pages, uint32_t count,
                                   IOcrConversionProgress* progress) {
  // RunConversion tests the engine too, but by then the shared parameters would have been changed
  // for nothing.
  if (!engine_) return false;
  // Tests one bit: flags of 2 or 3 ask for it, 1 or 4 do not.
  if ((flags & 2) && params_ && params_->pageStep2Params) params_->pageStep2Params->SetValue(15, 1);
  ExportParamsMaker maker = [exportParams](ocr::IOcrEngine*) -> ocr::IOcrParams* {
    // RunConversion releases one reference when it is done; without this AddRef that would be the
    // caller's own. The maker runs only after recognition, so the caller must keep the object
    // alive during the call.
    if (exportParams) exportParams->AddRef();
    return exportParams;
  };
  return Guarded(kind, maker, source, output, password, passwordLength, pages, count, progress, "ConvertTo");
}

bool CFREngineConverter::ConvertToDocx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  // The null page list with count 0 selects the whole document. The last argument is only the
  // function name used in the log.
  return Guarded(ocr::kOcrExportDocx, WordMaker(), source, output, password, passwordLength, nullptr, 0, progress,
                 "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToPptx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(ocr::kOcrExportPptx, PresentationMaker(), source, output, password, passwordLength, nullptr, 0,
                 progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToSpreadsheet(const wchar_t* source, const wchar_t* output, bool optionA,
                                              bool optionB, uint32_t optionC, const wchar_t* password,
                                              uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(optionC ? ocr::kOcrExportXlsx : ocr::kOcrExportXls, SpreadsheetMaker(optionA, optionB), source,
                 output, password, passwordLength, nullptr, 0, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToRtf(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                      uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(ocr::kOcrExportRtf, WordMaker(), source, output, password, passwordLength, nullptr, 0, progress,
                 "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToHtml(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                       uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(ocr::kOcrExportHtml, nullptr, source, output, password, passwordLength, nullptr, 0, progress,
                 "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToText(const wchar_t* source, const wchar_t* output, bool optionA, bool optionB,
                                       const wchar_t* password, uint32_t passwordLength,
                                       IOcrConversionProgress* progress) {
  return Guarded(ocr::kOcrExportText, TextMaker(optionA, optionB), source, output, password, passwordLength, nullptr,
                 0, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToKind12(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                         uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(12, nullptr, source, output, password, passwordLength, nullptr, 0, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToKind14(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                                         uint32_t passwordLength, IOcrConversionProgress* progress) {
  return Guarded(14, nullptr, source, output, password, passwordLength, nullptr, 0, progress, "ConvertToNoThrow");
}

bool CFREngineConverter::ConvertToKind15(const wchar_t* source, const wchar_t* output, uint32_t value,
                                         const wchar_t* password, uint32_t passwordLength,
                                         IOcrConversionProgress* progress) {
  return Guarded(15, Kind15Maker(value), source, output, password, passwordLength, nullptr, 0, progress,
                 "ConvertToNoThrow");
}

// A null engine still gives a converter, whose conversions answer false. Only the engine exception
// is caught; a failed allocation passes to the caller.
std::unique_ptr<CFREngineConverter> CreateOcrConverter(ocr::IOcrEngine* engine, CProcessParams* params) {
  try {
    return std::make_unique<CFREngineConverter>(engine, params);
  } catch (const ztOCR::CAbbyyException& e) {
    std::wstring text = e.Text();
    nsUtility::LogMessageW(0, text.c_str(), nullptr, "CreateOcrConverter", 0);
    return nullptr;
  }
}
