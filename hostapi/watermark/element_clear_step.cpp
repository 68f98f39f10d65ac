/*
 * Empties or restores an element's list in step with its pages.
 */
#include "hostapi/watermark/element_clear_step.h"

#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/watermark/element_step_support.h"

CElementClearStep::CElementClearStep(CWatermarkManager* manager, ContentList* items)
    : manager_(manager), items_(items) {
  if (manager_) manager_->AddRef();
}

CElementClearStep::~CElementClearStep() {
  // Whatever list the step holds at its end belongs to it; after Redo that is the removed
  // contents.
  ReleaseContents(&held_);
  if (manager_) manager_->Release();
}

bool CElementClearStep::Redo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_ || !items_) return FailedElementStep();
  if (!manager_->RemoveAllContents(progress)) return FailedElementStep();
  // Swapping only after the pages have changed leaves both lists untouched on failure, and
  // exchanging them copies no references.
  std::swap(*items_, held_);
  return true;
}

bool CElementClearStep::Undo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager_ || !items_) return FailedElementStep();
  if (!manager_->ReplaceContents(held_, {}, progress)) return FailedElementStep();
  std::swap(*items_, held_);
  return true;
}
