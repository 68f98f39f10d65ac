#pragma once

// A scripted OCR engine for tests: it journals every named operation with
// its arguments, plays scripted progress during recognition (stopping with
// kOcrAborted when the sink sets the cancel flag), fails or throws at named
// operations on request, and writes a small file at every export path.
// Export-parameter objects record the settings made on them, which the
// export journals.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ocr/ocr_engine.h"

namespace ocr_double {

struct Failure {
  ocr::OcrResult result = ocr::kOcrFail;
  std::wstring text;
};

class ScriptedOcrEngine final : public ocr::IOcrEngine {
 public:
  ScriptedOcrEngine() = default;
  ~ScriptedOcrEngine() override = default;

  int32_t AddRef() override { return ++refs; }
  int32_t Release() override { return --refs; }

  ocr::OcrResult CreateDocument(ocr::IOcrDocument** document) override;
  ocr::OcrResult CreateWordExportParams(ocr::IWordExportParams** parameters) override;
  ocr::OcrResult CreatePresentationExportParams(ocr::IPresentationExportParams** parameters) override;
  ocr::OcrResult CreateSpreadsheetExportParams(ocr::ISpreadsheetExportParams** parameters) override;
  ocr::OcrResult CreateHtmlExportParams(ocr::IHtmlExportParams** parameters) override;
  ocr::OcrResult CreateTextExportParams(ocr::ITextExportParams** parameters) override;

  // Script. Operations are named "CreateDocument", "AddFile", "Process",
  // "Export", "Close" and the five creations ("CreateWordExportParams"...).
  std::vector<int32_t> progress = {10, 50, 90};
  std::map<std::string, Failure> failures;
  std::vector<std::string> throwing;

  // What happened, one line per operation.
  std::vector<std::string> journal;
  // Objects made and not yet released (documents and parameters).
  int live = 0;
  int32_t refs = 1;

  // Used by the engine's objects.
  bool Fails(const std::string& operation, ocr::OcrResult* result);
  void Log(const std::string& line) { journal.push_back(line); }
};

}  // namespace ocr_double
