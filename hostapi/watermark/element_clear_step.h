#pragma once

// CElementClearStep: the edit step of an element collection's RemoveAll.
// Redo takes every artefact of the element's kind off the pages and moves
// the element's list into the step; Undo puts the held contents back on
// the pages and the list back in the element, in its order. The step
// keeps the manager (and through it the element and its list) alive.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "hostapi/watermark/watermark_manager.h"

class CElementClearStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  // Takes a reference on the manager; `items` is the element's own list.
  CElementClearStep(CWatermarkManager* manager, ContentList* items);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CElementClearStep() override;

  CWatermarkManager* manager_;
  ContentList* items_;
  // The list taken out of the element by Redo (owned references).
  ContentList held_;
};
