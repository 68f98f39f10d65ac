/*
 * Keeps recorded commands in a private group until Commit hands them to the caller; the
 * destructor's Abandon then finds no group left and reverts nothing.
 */
#include "textedit/layout/engine/private_undo_group.h"

namespace textedit {

CPrivateUndoGroup::CPrivateUndoGroup(CUndoGroup* caller) : caller_(caller), group_(std::make_unique<CUndoGroup>()) {
  if (caller_) group_->SetContext(caller_->GetContext());
}

CPrivateUndoGroup::~CPrivateUndoGroup() { Abandon(); }

void CPrivateUndoGroup::Abandon() {
  if (!group_) return;
  group_->Revert();
  group_.reset();
}

void CPrivateUndoGroup::Commit() {
  if (!group_) return;
  // Emptying group_ first means that Get() returns null after Commit.
  std::unique_ptr<CUndoGroup> group = std::move(group_);
  if (!caller_ || group->GetCount() == 0) return;
  caller_->Reserve();
  if (group->GetCount() == 1) {
    caller_->Add(group->TakeSingleCommand());
    return;
  }
  caller_->Add(std::move(group));
}

}  // namespace textedit
