/*
 * Replays recorded commands for a host and tracks in `applied_` whether they are in effect.
 * InitUndoGroup opens the group, commands are recorded into it, and FinishEditStep may reduce it
 * to its single command; Redo and Undo then act on whichever is present. The flag flips only when
 * the command reports success.
 */
#include "hostapi/text/edit_step.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/progress_adapter.h"
#include "textedit/layout/engine/text_edit_page.h"

CEditStep::~CEditStep() {
  group_.reset();
  single_.reset();
}

CUndoCommand* CEditStep::GetCurrentCommand() {
  if (single_) return single_.get();
  return group_ ? &*group_ : nullptr;
}

bool CEditStep::Redo(IPdfProgress* progress) {
  CUndoCommand* command = GetCurrentCommand();
  if (!command || applied_) return false;
  CProgressAdapter adapter(progress);
  // The adapter lives on this call's stack, so the context is cleared again before returning.
  command->SetContext(&adapter);
  const bool done = command->Apply() != 0;
  command->SetContext(nullptr);
  if (done) applied_ = true;
  // Noted even when Apply reports failure, so stamps taken earlier go stale in that case too.
  if (auto model = model_.lock()) model->NoteEdit();
  return done;
}

bool CEditStep::Undo(IPdfProgress* progress) {
  CUndoCommand* command = GetCurrentCommand();
  if (!command || !applied_) return false;
  CProgressAdapter adapter(progress);
  command->SetContext(&adapter);
  const bool done = command->Revert() != 0;
  command->SetContext(nullptr);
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
  step->single_.reset();
  step->group_.emplace();
  // Recorded commands count as already applied, so Undo is the first call that can act unless
  // SetPending follows.
  step->applied_ = true;
  // Points into the step itself: the group ends with the step, or earlier when FinishEditStep
  // takes its one command.
  return &*step->group_;
}

void FinishEditStep(CEditStep* step) {
  if (!step || !step->group_ || step->group_->GetCount() != 1) return;
  step->single_ = step->group_->TakeSingleCommand();
  step->group_.reset();
}
