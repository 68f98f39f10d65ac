#pragma once

// CSwapObjectListCommand: exchanges the whole object list of a page or
// form with a list the command holds. Its creator prepares the held list
// (usually AppendObjectCopies of the target before changing it, so that
// the exchanges restore the page). Apply while applied and Revert while
// not applied do nothing and succeed; destroying the command destroys the
// list it holds at that moment with the objects it owns.
//
// SwapObjectLists and AppendObjectCopies are the two list operations
// commands of this kind rely on.

#include <cstdint>
#include <memory>

#include "pdf/model/undo_command.h"

class CPdfiumPageObjects;

// Exchanges the object lists of two holders with their owns flags; false
// when either is null.
bool SwapObjectLists(CPdfiumPageObjects* a, CPdfiumPageObjects* b);
// Appends to `to`, in order, a copy of every object of `from`; false when
// either is null.
bool AppendObjectCopies(CPdfiumPageObjects* from, CPdfiumPageObjects* to);

class CSwapObjectListCommand : public CUndoCommand {
 public:
  // A command on `target` (not owned) holding an empty list that owns its
  // objects.
  explicit CSwapObjectListCommand(CPdfiumPageObjects* target);
  ~CSwapObjectListCommand() override;

  // Not applied: exchanges the lists and becomes applied. False without a
  // target.
  int32_t Apply() override;
  // Applied: exchanges back and becomes not applied.
  int32_t Revert() override;

  CPdfiumPageObjects* GetTarget() const { return target_; }
  // The list the command holds (the target's old list once applied).
  CPdfiumPageObjects* GetHeldList() const { return held_.get(); }
  bool IsApplied() const { return applied_; }

 protected:
  // For commands whose first change is made another way: a new target,
  // and the applied state set without an exchange.
  void SetTarget(CPdfiumPageObjects* target) { target_ = target; }
  void SetApplied(bool applied) { applied_ = applied; }

 private:
  CPdfiumPageObjects* target_;
  std::unique_ptr<CPdfiumPageObjects> held_;
  bool applied_ = false;
};
