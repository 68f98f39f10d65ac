/*
 * Wraps the edits of one replacement so that redoing or undoing them also updates the search's
 * state of the match. The edits run first, and the search is told only when they succeed, so a
 * failed call leaves the match as it was.
 */
#include "hostapi/text/text_finder_edit_step.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/edit_step_list.h"
#include "hostapi/text/text_search.h"

CTextFinderEditStep::CTextFinderEditStep(std::weak_ptr<CTextSearch> search, CEditStepList* inner, int32_t index,
                                         int64_t delta)
    : search_(std::move(search)), inner_(inner), index_(index), delta_(delta) {
  // Balanced by the Release in the destructor; `inner` must not be null, which
  // CreateTextFinderEditStep checks beforehand.
  inner_->AddRef();
}

CTextFinderEditStep::~CTextFinderEditStep() { inner_->Release(); }

bool CTextFinderEditStep::Redo(IPdfProgress* progress) {
  if (!inner_->Redo(progress)) return false;
  // lock() keeps the search alive during the call; if it is already gone, the step still succeeds.
  if (auto search = search_.lock()) search->SetReplaced(index_, true, delta_);
  return true;
}

bool CTextFinderEditStep::Undo(IPdfProgress* progress) {
  if (!inner_->Undo(progress)) return false;
  if (auto search = search_.lock()) search->SetReplaced(index_, false, delta_);
  return true;
}

IPdfEditStep* CreateTextFinderEditStep(std::weak_ptr<CTextSearch> search, CEditStepList* inner, int32_t index,
                                       int64_t delta) {
  if (!inner) return nullptr;
  auto* step = new (std::nothrow) CTextFinderEditStep(std::move(search), inner, index, delta);
  if (!step) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return step;
}
