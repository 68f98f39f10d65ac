#pragma once

// Region OCR: one rectangle of a page rendered, recognised and brought
// back as page objects placed over the rectangle. COcrRegionContext holds
// what one request needs (the engine, the page, a processor of its own);
// RenderPageRegion does the request: render the region at 4 pixels per
// point (lower when the bitmap would pass 31,457,280 pixels), write it as
// a BMP into a private temporary file, recognise it, export a temporary
// PDF of one page as large as the region, copy that page into the page's
// document and turn its objects onto the region, following the page's
// rotation and the orientation the engine found. Every temporary file is
// removed on every path.

#include <memory>

#include "api/public/pdf_geometry.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "hostapi/ocr/ocr_pdf_processor.h"
#include "ocr/engine/process_params.h"

class COcrRegionContext {
 public:
  // The engine and the parameters are not owned; the page gets a
  // reference for the context's life.
  COcrRegionContext(ocr::IOcrEngine* engine, IPdfPage* page, CProcessParams* params);
  ~COcrRegionContext();
  COcrRegionContext(const COcrRegionContext&) = delete;
  COcrRegionContext& operator=(const COcrRegionContext&) = delete;

  ocr::IOcrEngine* Engine() const { return engine_; }
  IPdfPage* Page() const { return page_.Get(); }
  const std::shared_ptr<COcrPdfProcessor>& Processor() const { return processor_; }

 private:
  ocr::IOcrEngine* engine_;
  PdfRef<IPdfPage> page_;
  std::shared_ptr<COcrPdfProcessor> processor_;
};

// Sets the engine's PDF-export parameters for a region request: the
// export mode word, no second setting, text and picture layers of the
// first sub-object on, and `value` in the second sub-object. Nothing
// without parameters.
void ConfigureRegionExportParams(ocr::IOcrParams* exportParams, uint32_t exportMode, int32_t value);

// The recognised objects of `region` (left, right, bottom, top in the
// page's user space) placed over it, in a new list with one reference;
// null when anything fails. `progress` (may be null) hears 0.25, 0.5,
// 0.75 and 1.0.
IPdfPageObjectList* RenderPageRegion(COcrRegionContext* context, const PdfRect& region, IPdfProgress* progress);
