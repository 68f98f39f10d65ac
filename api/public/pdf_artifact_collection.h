#pragma once

// The page artefacts of one kind in a document (IPdfDocument slots 18
// backgrounds, 19 Bates numbers, 20 headers and footers, 22 watermarks):
// the contents already on the pages, and edit steps that add, remove,
// replace or clear them when the host runs their Redo (and take the change
// back with Undo). Contents come from the watermark creator. Every
// operation first clears the last error. The object answers no interface
// id. Header-only: hosts include it.

#include <cstdint>

#include "pdf_artifact_content.h"
#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_list.h"
#include "pdf_page.h"
#include "pdf_progress.h"
#include "pdf_renderer.h"
#include "pdf_unknown.h"

class IPdfArtifactCollection : public IPdfUnknown {
 public:
  // Slot 5. Finds the contents on the pages (the first call empties the
  // list first); false with 0x80131509 when the pages cannot be read.
  virtual bool Load(IPdfProgress* progress) = 0;
  // Slot 6. A step placing `content` on its pages; null with 0x80070057
  // for a content of another kind.
  virtual IPdfEditStep* Add(IPdfArtifactContent* content) = 0;
  // Slot 7. A step taking `content` off the pages; null with 0x80070057
  // when the collection does not hold it.
  virtual IPdfEditStep* Remove(IPdfArtifactContent* content) = 0;
  // Slot 8. The content at `index`; null with 0x80131509 before Load,
  // 0x80070057 outside the list.
  virtual IPdfArtifactContent* GetItem(uint64_t index) = 0;
  // Slot 9. The number of contents; 0 with 0x80131509 before Load.
  virtual uint64_t GetCount() = 0;
  // Slot 10. A new bitmap of `page` drawn through `matrix` with `content`
  // placed and the contents of `remove` (may be null) taken off; the
  // document is left as it was.
  virtual IPdfBitmapObject* CreatePreviewPage(IPdfPage* page, const PdfMatrix* matrix, IPdfArtifactContent* content,
                                              IPdfList* remove) = 0;
  // Slot 11. A step putting `content` in place of the contents of `old`.
  virtual IPdfEditStep* Replace(IPdfArtifactContent* content, IPdfList* old) = 0;
  // Slot 12. Renders `page` into `target` with `contents` placed and the
  // `selection` taken off (`invert`: every content but the selection).
  virtual bool RenderWithElements(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause, IPdfPage* page,
                                  const PdfMatrix* matrix, IPdfList* contents, IPdfList* selection,
                                  bool invert) = 0;
  // Slot 13. A step taking every content of the kind off the pages.
  virtual IPdfEditStep* RemoveAll() = 0;
};
