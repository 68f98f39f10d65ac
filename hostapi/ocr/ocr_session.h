#pragma once

// COcrSession: the host's OCR session (IOcrSession). It holds the shared
// engine and one set of processing parameters, the recognition languages,
// the rendering resolution (144 dpi at first, rendering scale resolution /
// 72 up to 4.0), the export mode word and flag, a cancel count that
// another thread may raise, and the progress last reported. Its two runs,
// RecognizeDocument and RecognizePages, replace pages of a host document
// by searchable recognised pages: each page rendered to a BMP, the images
// recognised in one engine document, exported as a PDF and that PDF's
// pages put in place of the originals. A run that fails leaves the
// document's pages as they were and no temporary file behind.

#include <atomic>
#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_session.h"
#include "ocr/engine/ocr_init.h"
#include "ocr/engine/process_params.h"

class COcrSession final : public CPdfRefCounted<IOcrSession> {
 public:
  COcrSession();

  int32_t Cancel() override;
  int32_t ResetCancel() override;
  int32_t SetLanguages(const uint32_t* codes, uint32_t count) override;
  void SetExportMode(uint32_t mode) override { exportMode_ = mode; }
  int32_t RecognizeDocument(IPdfDocument* document, IPdfProgress* progress) override;
  int32_t RecognizePages(IPdfDocument* document, const int64_t* indices, int64_t count,
                         IPdfProgress* progress) override;
  int64_t SetResolution(int64_t dpi) override;
  IPdfUnknown* CreateOcrEditStep(IPdfDocument* document, int64_t pageIndex) override;
  IPdfUnknown* RecognizeRegion(IPdfPage* page, const PdfRect& region, IPdfProgress* progress) override;
  IPdfUnknown* CreateRegionOperation(IPdfDocument* document, int64_t pageIndex) override;
  bool SetExportFlag(uint8_t flag) override {
    exportFlag_ = flag;
    return true;
  }

  bool IsCancelled() const { return cancelCount_.load() != 0; }
  // The progress rule: `value` in hundredths of a percent (above 9999
  // counts as 10000) is stored and handed to the sink as a percentage only
  // when it exceeds the last reported value by more than 10.
  void ReportProgress(int64_t value);

  // The rendering scale of a resolution: dpi / 72, at most 4.0.
  static double ScaleOf(int64_t dpi);

 private:
  ~COcrSession() override;

  struct RunPlan;
  int32_t Run(IPdfDocument* document, const RunPlan& plan, IPdfProgress* progress);
  int32_t RunGuarded(IPdfDocument* document, const RunPlan& plan, IPdfProgress* progress);

  COCRInit init_;
  IPdfProgress* progress_ = nullptr;
  CProcessParams params_;
  std::vector<uint32_t> languages_;
  std::atomic<uint32_t> cancelCount_{0};
  int64_t lastProgress_ = 0;
  uint32_t exportMode_ = 1;
  int64_t resolution_ = 144;
  uint8_t exportFlag_ = 0;
};

// A new session with one reference (the OCR factory's session maker);
// null when memory runs out.
IOcrSession* NewOcrSession();
