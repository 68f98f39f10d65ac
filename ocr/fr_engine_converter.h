#pragma once

// CFREngineConverter: one whole file recognised and exported by the OCR
// engine: the file is added to an engine document, recognised with the
// OCR parameter object's settings and exported in one export kind. Progress
// comes in three stages (adding from 0 %, recognising from 34 %, exporting
// from 67 %) to an IOcrConversionProgress; Cancel makes a running
// conversion give up. Engine failures (CAbbyyException) are logged and give
// false; other exceptions pass to the caller. Made by CreateOcrConverter;
// the caller owns it alone.

#include <atomic>
#include <cstdint>
#include <memory>

#include "api/public/page_source.h"
#include "ocr/process_params.h"
#include "platform/ocr/ocr_engine.h"

class CFREngineConverter {
 public:
  // Over `engine` (not owned; null: no conversion can run) and the
  // recognition settings (not owned).
  CFREngineConverter(ocr::IOcrEngine* engine, CProcessParams* params);
  virtual ~CFREngineConverter() = default;
  CFREngineConverter(const CFREngineConverter&) = delete;
  CFREngineConverter& operator=(const CFREngineConverter&) = delete;

  // Makes the running conversion give up (the next progress event or
  // stage boundary sees it). Every conversion starts uncancelled.
  virtual void Cancel();

  // Whole-document conversions with the engine's settings for the kind;
  // `password` counts only when it is not null and `passwordLength` is not 0.
  virtual bool ConvertToDocx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToPptx(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  // Option C not 0 selects xlsx, 0 Excel 97; options A and B set the
  // single-table and non-table-text settings.
  virtual bool ConvertToSpreadsheet(const wchar_t* source, const wchar_t* output, bool optionA,
                                    bool optionB, uint32_t optionC, const wchar_t* password,
                                    uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToRtf(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                            uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToHtml(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                             uint32_t passwordLength, IOcrConversionProgress* progress);
  // Option B selects UTF-16, else option A UTF-8.
  virtual bool ConvertToText(const wchar_t* source, const wchar_t* output, bool optionA, bool optionB,
                             const wchar_t* password, uint32_t passwordLength,
                             IOcrConversionProgress* progress);
  virtual bool ConvertToKind12(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                               uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToKind14(const wchar_t* source, const wchar_t* output, const wchar_t* password,
                               uint32_t passwordLength, IOcrConversionProgress* progress);
  virtual bool ConvertToKind15(const wchar_t* source, const wchar_t* output, uint32_t value,
                               const wchar_t* password, uint32_t passwordLength,
                               IOcrConversionProgress* progress);

  // Converts `source` into `output` in export `kind` with `exportParams`
  // (may be null; the caller has added one reference, which this call
  // releases). Flags bit value 2 asks for table detection. `pages` (indices
  // from 0, `count` of them) may be null for every page. True when the
  // engine wrote the output.
  virtual bool ConvertTo(uint32_t kind, ocr::IOcrObject* exportParams, uint32_t flags,
                         const wchar_t* source, const wchar_t* output, const wchar_t* password,
                         uint32_t passwordLength, const uint32_t* pages, uint32_t count,
                         IOcrConversionProgress* progress);

  // What the progress stages report; used by their sinks.
  bool IsCancelled() const { return cancelCount_.load() != 0; }
  void ReportStageProgress(int64_t base, int32_t percentage);

 private:
  bool RunConversion(uint32_t kind, ocr::IOcrObject* exportParams, const wchar_t* source,
                     const wchar_t* output, const wchar_t* password, uint32_t passwordLength,
                     const uint32_t* pages, uint32_t count, IOcrConversionProgress* progress);
  bool ConvertCatching(uint32_t kind, ocr::IOcrObject* exportParams, const wchar_t* source,
                       const wchar_t* output, const wchar_t* password, uint32_t passwordLength,
                       IOcrConversionProgress* progress, const char* function);

  ocr::IOcrEngine* engine_;
  CProcessParams* params_;
  std::atomic<uint32_t> cancelCount_{0};
  int64_t lastProgress_ = 0;  // hundredths of a percent
  IOcrConversionProgress* progress_ = nullptr;
};

// A new converter over the engine (null when none is loaded) and the
// recognition settings, which are prepared for page recognition. Throws
// std::bad_alloc when it cannot be allocated.
std::unique_ptr<CFREngineConverter> CreateOcrConverter(ocr::IOcrEngine* engine, CProcessParams* params);
