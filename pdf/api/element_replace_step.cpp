/*
 * Replaces one set of contents by another on the pages, then mirrors the result in the element's
 * item list. Redo and Undo share Run with the two lists exchanged: with contents_ {A} and old_ {B,
 * C}, Redo places A and takes off B and C, and Undo does the reverse.
 */
#include "pdf/api/element_replace_step.h"

#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/element_step_support.h"

CElementReplaceStep::CElementReplaceStep(IPdfUnknown* manager, ArtifactContentVector contents,
                                         ArtifactContentVector old, ArtifactContentVector* items)
    : manager_(manager), contents_(std::move(contents)), old_(std::move(old)), items_(items) {
  if (manager_) manager_->AddRef();
  AddRefContents(contents_);
  AddRefContents(old_);
}

CElementReplaceStep::~CElementReplaceStep() {
  ReleaseContents(&contents_);
  ReleaseContents(&old_);
  if (manager_) manager_->Release();
}

bool CElementReplaceStep::Run(const ArtifactContentVector& apply, const ArtifactContentVector& remove,
                              IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager_ || !wiring.replaceContents) return FailedElementStep();
  if (!wiring.replaceContents(manager_, apply, remove, progress)) return FailedElementStep();
  // Without a list, or with either hook empty, the bookkeeping is skipped and the step still
  // succeeds, as the pages have already changed.
  if (items_ && wiring.removeEqualContent && wiring.addContentIfNew) {
    for (IPdfArtifactContent* content : remove) {
      if (content) wiring.removeEqualContent(content, items_);
    }
    for (IPdfArtifactContent* content : apply) {
      if (content) wiring.addContentIfNew(content, items_);
    }
  }
  return true;
}

bool CElementReplaceStep::Redo(IPdfProgress* progress) { return Run(contents_, old_, progress); }

bool CElementReplaceStep::Undo(IPdfProgress* progress) { return Run(old_, contents_, progress); }
