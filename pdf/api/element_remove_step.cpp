/*
 * Takes one content off its pages and puts it back, both through Run, which does no item list
 * bookkeeping of its own.
 */
#include "pdf/api/element_remove_step.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/artifact_element_wiring.h"
#include "pdf/api/element_step_support.h"

CElementRemoveStep::CElementRemoveStep(IPdfUnknown* manager, IPdfArtifactContent* content)
    : manager_(manager), content_(content) {
  // Both raw pointers are used long after the constructor, so the step takes its own references.
  if (manager_) manager_->AddRef();
  if (content_) content_->AddRef();
}

CElementRemoveStep::~CElementRemoveStep() {
  if (content_) content_->Release();
  if (manager_) manager_->Release();
}

bool CElementRemoveStep::Run(bool apply, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !content_ || !wiring.applyContent || !wiring.removeContent) return FailedElementStep();
  const bool ok = apply ? wiring.applyContent(manager_, content_, progress)
                        : wiring.removeContent(manager_, content_, progress);
  return ok || FailedElementStep();
}

// The flag means "place the content", so the forward direction of a removal passes false.
bool CElementRemoveStep::Redo(IPdfProgress* progress) { return Run(false, progress); }

bool CElementRemoveStep::Undo(IPdfProgress* progress) { return Run(true, progress); }
