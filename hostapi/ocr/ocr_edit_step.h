#pragma once

// COcrEditStep: the undoable OCR edit of one page. Redo recognises the
// page (its crop box) and puts the recognised content in place of the
// page's content; Undo puts the earlier content back. Later Redos put the
// recognised content back without recognising again.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_edit_step.h"
#include "pdf/model/ocr_region_model.h"

class COcrRegionPage;
class COcrSession;

class COcrEditStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  // A step for page `index` of `document`; null when the page cannot be
  // found or prepared.
  static COcrEditStep* Create(COcrSession* session, IPdfDocument* document, int64_t index);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  COcrEditStep() = default;
  ~COcrEditStep() override;

  std::shared_ptr<COcrRegionPage> page_;
  std::shared_ptr<COcrApplyCommand> command_;
};
