/*
 * Runs an undo group forwards and backwards, with applied_ deciding which way is open.
 * InitUndoGroup marks the step applied, so the first run that gets through is an Undo, and a
 * failed run leaves the direction unchanged.
 */
#include "textedit/edit_step.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/progress_adapter.h"
#include "textedit/layout/text_edit_page.h"

CEditStep::~CEditStep() { group_.reset(); }

bool CEditStep::Redo(IPdfProgress* progress) {
  if (!group_ || applied_) return false;
  CProgressAdapter adapter(progress);
  group_->SetContext(&adapter);
  const bool done = group_->Apply() != 0;
  // The adapter lives in this call's stack frame, so the context is cleared before returning, on
  // success and failure alike.
  group_->SetContext(nullptr);
  if (done) applied_ = true;
  if (auto model = model_.lock()) model->NoteEdit();
  return done;
}

bool CEditStep::Undo(IPdfProgress* progress) {
  if (!group_ || !applied_) return false;
  CProgressAdapter adapter(progress);
  group_->SetContext(&adapter);
  const bool done = group_->Revert() != 0;
  group_->SetContext(nullptr);
  if (done) applied_ = false;
  if (auto model = model_.lock()) model->NoteEdit();
  return done;
}

CEditStep* CreateEditStep() {
  auto* step = new (std::nothrow) CEditStep();
  if (!step) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return step;
}

textedit::CUndoGroup* InitUndoGroup(CEditStep* step) {
  if (!step) return nullptr;
  step->group_.emplace();
  step->applied_ = true;
  return &*step->group_;
}
