#pragma once

// CFREngineConverter: one image or PDF file turned into an output file
// entirely inside the OCR engine: the file is added to an engine document,
// recognised with the processing parameters and exported in one export
// kind. Progress comes in three stages (adding from 0 %, recognising from
// 34 %, exporting from 67 %) through a progress callback advised on the
// document for the stage; Cancel makes the running conversion give up.
// Every conversion starts uncancelled. Engine failures are logged ("add
// image file failed!", "process failed!", "export failed!", or the
// exception's text) and answer false; other exceptions pass to the caller.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "api/public/page_source.h"
#include "ocr/engine/process_params.h"
#include "platform/ocr/ocr_engine.h"

class CFREngineConverter {
 public:
  // Makes the export parameters of a kind through the engine (one
  // reference for the caller), or none.
  using ExportParamsMaker = std::function<ocr::IOcrParams*(ocr::IOcrEngine* engine)>;

  // Over `engine` (not owned; null: nothing can be converted) and the
  // processing parameters (not owned), which are applied once unless they
  // are empty; throws ztOCR::CAbbyyException when that fails.
  CFREngineConverter(ocr::IOcrEngine* engine, CProcessParams* params);
  virtual ~CFREngineConverter();
  CFREngineConverter(const CFREngineConverter&) = delete;
  CFREngineConverter& operator=(const CFREngineConverter&) = delete;

  // Makes the running conversion give up at its next progress event or
  // stage boundary. May be called from another thread.
  virtual void Cancel();

  // Whole-document conversions with the kind's export settings; the
  // password counts only when it is not null and its length is not 0.
  // True when the engine wrote the output.
  virtual bool ConvertToDocx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToPptx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  // Option C not 0 selects xlsx (kind 9), 0 Excel 97 (kind 3); options A
  // and B set the spreadsheet parameters' settings 11 and 34.
  virtual bool ConvertToSpreadsheet(const wchar_t* source, const wchar_t* output, bool optionA, bool optionB,
                                    uint32_t optionC, const wchar_t* password, uint32_t passwordLength,
                                    IOcrConversionProgress* progress);
  virtual bool ConvertToRtf(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                            uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToHtml(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  // Option B selects UTF-16, else option A UTF-8; neither leaves the
  // engine's default.
  virtual bool ConvertToText(const wchar_t* source, const wchar_t* output, bool optionA, bool optionB,
                             const wchar_t* password, uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToKind12(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                               uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToKind14(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                               uint32_t passwordLength, IOcrConversionProgress* progress);
  // A value of 0 or 1 goes to the kind-15 parameters' setting 14.
  virtual bool ConvertToKind15(const wchar_t* source, const wchar_t* output, uint32_t value,
                               const wchar_t* password, uint32_t passwordLength, IOcrConversionProgress* progress);

  // Converts with the caller's export parameters (may be null; this
  // conversion takes its own reference). Flags bit value 2 asks for table
  // detection. `pages` (indices from 0, `count` of them) null or a count
  // of 0 converts every page.
  virtual bool ConvertTo(uint32_t kind, ocr::IOcrParams* exportParams, uint32_t flags, const wchar_t* source,
                         const wchar_t* output, const wchar_t* password, uint32_t passwordLength,
                         const uint32_t* pages, uint32_t count, IOcrConversionProgress* progress);

  // Used by the stages' progress callbacks.
  bool IsCancelled() const { return cancelCount_.load() != 0; }
  // A progress event of the stage at `base` (hundredths of a percent).
  void ReportStageProgress(int64_t base, int64_t count, int32_t percentage);
  // A stage's end notice.
  void ReportStageEnd();

 private:
  bool RunConversion(uint32_t kind, const ExportParamsMaker& maker, const wchar_t* source, const wchar_t* output,
                     const wchar_t* password, uint32_t passwordLength, const uint32_t* pages, uint32_t count,
                     IOcrConversionProgress* progress);
  bool Guarded(uint32_t kind, const ExportParamsMaker& maker, const wchar_t* source, const wchar_t* output,
               const wchar_t* password, uint32_t passwordLength, const uint32_t* pages, uint32_t count,
               IOcrConversionProgress* progress, const char* function);

  ocr::IOcrEngine* engine_;
  // Hundredths of a percent.
  int64_t lastProgress_ = 0;
  std::atomic<uint32_t> cancelCount_{0};
  IOcrConversionProgress* progress_ = nullptr;
  CProcessParams* params_;
};

// A new converter over the engine (one made without an engine converts
// nothing) and the processing parameters; null when applying the
// parameters failed (logged).
std::unique_ptr<CFREngineConverter> CreateOcrConverter(ocr::IOcrEngine* engine, CProcessParams* params);
