#pragma once

// The region operation a host makes with IOcrSession::CreateRegionOperation:
// one page of a document prepared for OCR editing in steps. Every
// operation hands out a new edit step that does its work on the host's
// Redo and takes it back on Undo; the steps of one operation act on the
// same page. Hosts call the operations by position, so the slot order is
// fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_progress.h"
#include "pdf_renderer.h"
#include "pdf_unknown.h"

// Slots 0-4: IPdfUnknown; QueryInterface answers false for every id.
class IOcrRegionOperation : public IPdfUnknown {
 public:
  // Slot 5. A step whose Redo recognises the page and puts the result in
  // place of its content; null when memory runs out.
  virtual IPdfEditStep* Apply() = 0;
  // Slot 6. A step whose Redo recognises the page ahead, for the preview
  // and the restore rectangles.
  virtual IPdfEditStep* PrePerform() = 0;
  // Slot 7. A step whose Redo keeps `rect` (page points) of page
  // `pageIndex` as it looks now; it takes effect once the page was
  // recognised ahead. Without a command for another page or a null rect.
  virtual IPdfEditStep* RestorePageRegion(int64_t pageIndex, const PdfRect* rect) = 0;
  // Slot 8. Renders the recognised content of page `pageIndex` into
  // `target` (made by `renderer`) through `matrix` (page space to pixels;
  // null is the identity); false before the page was recognised ahead or
  // for a null renderer or target.
  virtual bool Preview(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* progress, int64_t pageIndex,
                       const PdfMatrix* matrix) = 0;
};
