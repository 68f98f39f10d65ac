/*
 * Holds the settings and progress that recognition calls share, and turns engine exceptions and
 * exhausted memory into -1 or null for the caller. Cancel only raises a count, which running work
 * has to poll through IsCancelled. The count stays raised until ResetCancel, so call that before
 * starting again after a cancel.
 */
#include "hostapi/ocr/ocr_session.h"

#include <algorithm>
#include <new>

#include "hostapi/ocr/ocr_edit_step.h"
#include "hostapi/ocr/ocr_region_context.h"
#include "hostapi/ocr/ocr_region_operation.h"
#include "ocr/engine/abbyy_exception.h"
#include "platform/ocr/ocr_counted.h"

COcrSession::COcrSession() {
  // Without an engine the parameters stay uninitialised; RunGuarded turns such a session away with
  // -1.
  if (init_.Engine()) params_.Init(init_.Engine());
}

COcrSession::~COcrSession() = default;

int32_t COcrSession::Cancel() {
  cancelCount_.fetch_add(1);
  return 0;
}

int32_t COcrSession::ResetCancel() {
  cancelCount_.store(0);
  // Otherwise a second run would report nothing until it passed the first run's last value by more
  // than 10.
  lastProgress_ = 0;
  return 0;
}

int32_t COcrSession::SetLanguages(const uint32_t* codes, uint32_t count) {
  if (count == 0 || !codes) return 0;
  try {
    // Codes add up over calls: two calls with three codes each hand six to the parameters, repeats
    // included.
    languages_.insert(languages_.end(), codes, codes + count);
    SetRecogniseLanguages(&params_, languages_.data(), static_cast<uint32_t>(languages_.size()));
  } catch (const ztOCR::CAbbyyException&) {
    return -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

int64_t COcrSession::SetResolution(int64_t dpi) {
  int64_t previous = resolution_;
  resolution_ = dpi;
  return previous;
}

IPdfUnknown* COcrSession::CreateOcrEditStep(IPdfDocument* document, int64_t pageIndex) {
  return COcrEditStep::Create(this, document, pageIndex);
}

IPdfUnknown* COcrSession::RecognizeRegion(IPdfPage* page, const PdfRect& region, IPdfProgress* progress) {
  if (!page) return nullptr;
  try {
    ocr::OcrPtr<ocr::IOcrParams> exportParams = params_.pdfExportParams;
    // Applied on each call, so a changed export mode takes effect with the next region.
    ConfigureRegionExportParams(exportParams.Get(), exportMode_, 0);
    COcrRegionContext context(init_.Engine(), page, &params_);
    return RenderPageRegion(&context, region, progress);
  } catch (const ztOCR::CAbbyyException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

IPdfUnknown* COcrSession::CreateRegionOperation(IPdfDocument* document, int64_t pageIndex) {
  return COcrRegionOperation::Create(this, document, pageIndex);
}

void COcrSession::ReportProgress(int64_t value) {
  value = std::min<int64_t>(value, 10000);
  // With 2000 last reported, 2010 is dropped, while 2011 is stored and sent on as 20.11.
  if (value <= lastProgress_ + 10) return;
  lastProgress_ = value;
  if (progress_) progress_->SetPosition(static_cast<float>(static_cast<double>(value) / 100.0));
}

// 144 dpi gives 2.0; the cap is reached at 288 dpi, so 600 dpi also gives 4.0.
double COcrSession::ScaleOf(int64_t dpi) { return std::min(static_cast<double>(dpi) / 72.0, 4.0); }

IOcrSession* NewOcrSession() { return new (std::nothrow) COcrSession(); }
