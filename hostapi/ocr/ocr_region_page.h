#pragma once

// COcrRegionPage: the OCR edit state of one page shared by the session's
// edit steps: the page, the session, its index and the page's region OCR
// model over the crop box. The model calls back here when it needs the
// recognised content, which the session's region recognition provides.

#include <cstdint>
#include <memory>

#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "pdf/model/ocr_region_model.h"

class COcrSession;

class COcrRegionPage {
 public:
  // The page (may be null) and the session each get a reference.
  COcrRegionPage(IPdfPage* page, COcrSession* session, int64_t index);
  ~COcrRegionPage();
  COcrRegionPage(const COcrRegionPage&) = delete;
  COcrRegionPage& operator=(const COcrRegionPage&) = delete;

  // Makes the model over the page's crop box; false without an engine
  // page or for an empty box.
  bool Prepare();
  // The recognition the model asks for: the session's region OCR of
  // `region`, progress going to `context` (a CProgressAdapter, may be
  // null); the page holding the recognised objects, or null.
  std::unique_ptr<CPdfiumPage> OnRecognizeRegion(const CPdfiumRect& region, void* context);

  const std::shared_ptr<COcrRegionModel>& Model() const { return model_; }
  IPdfPage* Page() const { return page_.Get(); }
  int64_t Index() const { return index_; }

 private:
  std::shared_ptr<COcrRegionModel> model_;
  PdfRef<IPdfPage> page_;
  COcrSession* session_;
  int64_t index_;
};
