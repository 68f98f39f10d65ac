#pragma once

// CEditStep: the edit step of recorded undo commands handed to a host. Its
// undo group holds the commands of one edit; Redo applies them first to
// last and Undo reverts them last to first, each after the group handed
// them the host's progress (through a CProgressAdapter) as their context.
//
// The step knows whether its edit is in effect: Redo answers false while
// it is, Undo while it is not, so a second Undo never reverts twice. A
// step whose commands were applied when recorded starts in effect; one
// whose commands wait for the host's first Redo is marked pending.

#include <cstdint>
#include <memory>
#include <optional>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
class CTextEditPage;
}

class CEditStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  CEditStep() = default;

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

  // The group the step was set up with; null before InitUndoGroup and
  // after FinishEditStep handed its one command to the step.
  textedit::CUndoGroup* GetUndoGroup() { return group_ ? &*group_ : nullptr; }
  // What Redo and Undo act on: the group, or the one command it held.
  CUndoCommand* GetCurrentCommand();
  // The edit is not in effect yet: the host's first Redo makes it.
  void SetPending() { applied_ = false; }
  bool IsApplied() const { return applied_; }
  // The page model the step's commands change. Each Redo and Undo that
  // changes it counts as an edit of the model, so the public objects made
  // over it before become stale.
  void SetEditedModel(const std::weak_ptr<textedit::CTextEditPage>& model) { model_ = model; }

 private:
  friend textedit::CUndoGroup* InitUndoGroup(CEditStep* step);

// Ends the recording: a group of exactly one command gives that command to
// the step (the group goes); a group of none or several stays.
void FinishEditStep(CEditStep* step);
  friend void FinishEditStep(CEditStep* step);
  ~CEditStep() override;

  std::optional<textedit::CUndoGroup> group_;
  std::unique_ptr<CUndoCommand> single_;
  std::weak_ptr<textedit::CTextEditPage> model_;
  bool applied_ = true;
};

// A new step with one reference, no group and no command; null with last
// error 0x8007000e when memory runs out.
CEditStep* CreateEditStep();

// Sets up the step's empty undo group (owning its commands, no context)
// and answers it; null for a null step. Commands appended to it run on the
// step's Redo and Undo.
textedit::CUndoGroup* InitUndoGroup(CEditStep* step);

// Ends the recording: a group of exactly one command gives that command to
// the step (the group goes); a group of none or several stays.
void FinishEditStep(CEditStep* step);
