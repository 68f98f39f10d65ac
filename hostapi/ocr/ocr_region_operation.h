#pragma once

// COcrRegionOperation: a page of a host document prepared for OCR editing
// in steps. Each operation hands out a fresh edit step over the page's
// shared region OCR model: PrePerform recognises the page ahead and keeps
// the result as a preview, RestorePageRegion keeps a rectangle of the
// page as it looks now (a picture of it over the preview and the result),
// and Apply puts the recognised content in place of the page's content.
// The steps do their work on the host's Redo and take it back on Undo.
// An operation made for page -1, or for a page that could not be
// prepared, hands out steps without commands and renders no preview.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/ocr_region_operation.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_ref.h"

class COcrRegionPage;
class COcrSession;
class CEditStep;

class COcrRegionOperation final : public CPdfRefCounted<IOcrRegionOperation> {
 public:
  // An operation on page `index` of `document` (-1 for none); null without
  // a session or document, or for a page outside the document.
  static COcrRegionOperation* Create(COcrSession* session, IPdfDocument* document, int64_t index);

  IPdfEditStep* Apply() override;
  IPdfEditStep* PrePerform() override;
  IPdfEditStep* RestorePageRegion(int64_t pageIndex, const PdfRect* rect) override;
  bool Preview(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* progress, int64_t pageIndex,
               const PdfMatrix* matrix) override;

 private:
  COcrRegionOperation(COcrSession* session, IPdfDocument* document, int64_t index);
  ~COcrRegionOperation() override;

  bool Prepare();
  // A new pending step with its group set up; null when memory runs out.
  static CEditStep* NewPendingStep();
  // A pending step holding the command `make` gives for each page with a
  // model; null when the step cannot be made or filled.
  template <class MakeCommand>
  IPdfEditStep* StepOverPages(MakeCommand make);

  COcrSession* session_;
  PdfRef<IPdfDocument> document_;
  int64_t index_;
  std::vector<std::shared_ptr<COcrRegionPage>> pages_;
};
