#pragma once

// CElementReplaceStep: the edit step of an element collection's Replace.
// Redo puts the new contents on the pages in place of the old items and
// updates the element's list (each old item's first equal entry out, each
// new content in); Undo does the same with the roles swapped. The step
// keeps the manager (and through it the element and its list) alive.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "hostapi/watermark/watermark_manager.h"

class CElementReplaceStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  // Takes a reference on the manager and on every content of both lists;
  // `items` is the element's own list (null: only the pages change).
  CElementReplaceStep(CWatermarkManager* manager, ContentList contents, ContentList old,
                      ContentList* items);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CElementReplaceStep() override;
  bool Run(const ContentList& apply, const ContentList& remove, IPdfProgress* progress);

  CWatermarkManager* manager_;
  ContentList contents_;
  ContentList old_;
  ContentList* items_;
};
