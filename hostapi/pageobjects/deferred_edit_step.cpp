#include "hostapi/pageobjects/deferred_edit_step.h"

#include "pdf/model/undo_command.h"

CDeferredEditStep::~CDeferredEditStep() = default;

bool CDeferredEditStep::Execute(IPdfProgress*) { return true; }

void CDeferredEditStep::Complete(std::shared_ptr<CUndoCommand> command) {
  command_ = std::move(command);
  state_ = kDone;
}

bool CDeferredEditStep::Redo(IPdfProgress* progress) {
  if (state_ == kNotExecuted) return Execute(progress);
  if (state_ != kUndone || !command_ || !command_->Apply()) return false;
  state_ = kDone;
  return true;
}

// A revert that fails leaves the edit in place: the step stays done and
// says so, so that the host does not take the page for restored.
bool CDeferredEditStep::Undo(IPdfProgress*) {
  if (state_ != kDone || !command_ || !command_->Revert()) return false;
  state_ = kUndone;
  return true;
}
