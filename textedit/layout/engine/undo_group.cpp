/*
 * Runs a list of commands as one step that is rolled back on failure, and supplies the helpers
 * that fill it. RecordCommand reserves a slot, applies the command and then adds it, so Add does
 * not apply anything itself and a derived group can drop a command in Absorbs without losing its
 * change. The group's context reaches both the commands already held and those added later.
 */
#include "textedit/layout/engine/undo_group.h"

#include "pdf/model/page_object_ref.h"
#include "pdf/model/transform_page_object_command.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

CUndoGroup::~CUndoGroup() {
  // A group that does not own its commands lets go of them first; owned ones are destroyed last to
  // first.
  if (!owns_) {
    for (auto& command : commands_) (void)command.release();
  }
  while (!commands_.empty()) commands_.pop_back();
}

void CUndoGroup::Reserve() {
  if (commands_.size() == commands_.capacity()) commands_.reserve(commands_.empty() ? 8 : commands_.size() * 2);
}

void CUndoGroup::Add(std::unique_ptr<CUndoCommand> command) {
  if (command && Absorbs(command.get())) return;
  if (command) command->SetContext(context_);
  commands_.push_back(std::move(command));
}

void CUndoGroup::SetContext(void* context) {
  context_ = context;
  for (auto& command : commands_) {
    if (command) command->SetContext(context);
  }
}

int32_t CUndoGroup::Apply() {
  for (size_t k = 0; k < commands_.size(); ++k) {
    if (commands_[k] && commands_[k]->Apply()) continue;
    // The failed command is reverted too: after a failure at index 2, commands 2, 1 and 0 are
    // reverted. A null entry counts as a failure.
    for (size_t j = k + 1; j-- > 0;) {
      if (commands_[j]) commands_[j]->Revert();
    }
    return 0;
  }
  return 1;
}

int32_t CUndoGroup::Revert() {
  for (size_t j = commands_.size(); j-- > 0;) {
    if (commands_[j] && commands_[j]->Revert()) continue;
    for (size_t k = j; k < commands_.size(); ++k) {
      if (commands_[k]) commands_[k]->Apply();
    }
    return 0;
  }
  return 1;
}

std::unique_ptr<CUndoCommand> CUndoGroup::TakeSingleCommand() {
  if (commands_.size() != 1) return nullptr;
  std::unique_ptr<CUndoCommand> command = std::move(commands_[0]);
  commands_.clear();
  return command;
}

void RecordObjectMove(CUndoGroup* group, CPdfiumPageObject* object, const CPdfiumMatrix& m) {
  if (!object) return;
  if (group && group->HoldsMoveOf(object)) {
    CPageObjectRef(object).Transform(m);
    return;
  }
  std::unique_ptr<CTransformPageObjectCommand> command = CTransformPageObjectCommand::Create(object, m);
  if (command && group) {
    group->Reserve();
    group->Add(std::move(command));
  }
}

CUndoCommand* RecordCommand(CUndoGroup* group, std::unique_ptr<CUndoCommand> command, int32_t* applied) {
  if (!command) return nullptr;
  if (group) {
    group->Reserve();
    command->SetContext(group->GetContext());
  }
  const int32_t result = command->Apply();
  if (applied) *applied = result;
  if (!group) return nullptr;
  CUndoCommand* raw = command.get();
  group->Add(std::move(command));
  return raw;
}

std::weak_ptr<CTextEditPage> TakeModelReference(const CTextEditPage* model) {
  if (!model) throw std::bad_weak_ptr();
  // Constructing a shared_ptr from an expired weak_ptr throws, where lock would return null.
  std::shared_ptr<CTextEditPage> locked(model->GetWeakSelf());
  return locked;
}

int32_t CModelCommand::Apply() {
  // The lock keeps the model alive through the change. A model that is gone still yields 1, so an
  // enclosing group does not roll back.
  if (auto model = model_.lock()) DoApply();
  return 1;
}

int32_t CModelCommand::Revert() {
  if (auto model = model_.lock()) DoRevert();
  return 1;
}

}  // namespace textedit
