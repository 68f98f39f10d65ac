/*
 * Clears all contents of an element in a way that can be taken back: Redo empties the pages and
 * parks the item list in held_, and Undo places held_ again and returns the list.
 */
#include "pdf/api/element_clear_step.h"

#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/element_step_support.h"

CElementClearStep::CElementClearStep(IPdfUnknown* manager, ArtifactContentVector* items)
    : manager_(manager), items_(items) {
  if (manager_) manager_->AddRef();
}

CElementClearStep::~CElementClearStep() {
  ReleaseContents(&held_);
  if (manager_) manager_->Release();
}

bool CElementClearStep::Redo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !items_ || !wiring.removeAll) return FailedElementStep();
  if (!wiring.removeAll(manager_, progress)) return FailedElementStep();
  // Swapping only after the hook succeeded keeps list and pages in step, and it moves the
  // references along with the pointers.
  std::swap(*items_, held_);
  return true;
}

bool CElementClearStep::Undo(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !items_ || !wiring.replaceContents) return FailedElementStep();
  if (!wiring.replaceContents(manager_, held_, {}, progress)) return FailedElementStep();
  std::swap(*items_, held_);
  return true;
}
