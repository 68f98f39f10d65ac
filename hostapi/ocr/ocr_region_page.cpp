/*
 * Ties one page's region model to the session's recognition. Prepare builds the model over the
 * crop box and gives it a callback. When the model asks for a region, that callback runs the
 * session's recognition on the same page and returns the page taken out of the result. Model
 * returns null until Prepare has succeeded.
 */
#include "hostapi/ocr/ocr_region_page.h"

#include "hostapi/ocr/ocr_region_object_list.h"
#include "hostapi/ocr/ocr_region_progress.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/base/progress_adapter.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"

COcrRegionPage::COcrRegionPage(IPdfPage* page, COcrSession* session, int64_t index)
    : session_(session), index_(index) {
  if (page) page->AddRef();
  page_ = PdfRef<IPdfPage>(page);
  if (session_) session_->AddRef();
}

COcrRegionPage::~COcrRegionPage() {
  // The session is held by a plain pointer, so the constructor's AddRef has to be matched by hand.
  if (session_) session_->Release();
  page_.Reset();
  model_.reset();
}

bool COcrRegionPage::Prepare() {
  CEnginePage* enginePage = GetEnginePage(page_.Get());
  if (!enginePage || !enginePage->GetPlatformPage()) return false;
  const PdfRect box = page_->GetCropBox();
  CPdfiumRect rect;
  rect.left = box.left;
  rect.right = box.right;
  rect.bottom = box.bottom;
  rect.top = box.top;
  // The model lives no longer than this state, which owns it.
  model_ = MakeOcrRegionModel(enginePage->GetPlatformPage(), rect,
                              [this](CPdfiumPage&, const CPdfiumRect& region, void* context) {
                                return OnRecognizeRegion(region, context);
                              });
  return model_ != nullptr;
}

std::unique_ptr<CPdfiumPage> COcrRegionPage::OnRecognizeRegion(const CPdfiumRect& region, void* context) {
  if (!session_) return nullptr;
  COcrRegionProgress progress(static_cast<CProgressAdapter*>(context));
  PdfRef<IPdfUnknown> result(
      session_->RecognizeRegion(page_.Get(), PdfRect{region.left, region.right, region.bottom, region.top}, &progress));
  if (!result) return nullptr;
  // The cast is unchecked: whatever non-null object RecognizeRegion returns must be a
  // COcrRegionObjectList. The page is taken out before result drops its reference to the list.
  return static_cast<COcrRegionObjectList*>(result.Get())->TakePage();
}
