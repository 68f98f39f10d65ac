#pragma once

// CPageObjectsSnapshotCommand: the undo command of an edit that replaces
// a page's whole object list: it exchanges the page's list with the
// snapshot it holds (the list before the edit, once the edit is done).
// Destroying it destroys the snapshot's objects.

#include "pdf/model/swap_object_list_command.h"

class CEnginePage;

class CPageObjectsSnapshotCommand final : public CSwapObjectListCommand {
 public:
  CPageObjectsSnapshotCommand() : CSwapObjectListCommand(nullptr) {}

  // Makes `owner`'s page objects the command's target; nothing for null.
  void SetTarget(CEnginePage* owner);
  // Marks the edit as made: the target already holds the edited list and
  // the snapshot the one before it.
  void MarkApplied() { SetApplied(true); }

  CEnginePage* GetOwner() const { return owner_; }

 private:
  CEnginePage* owner_ = nullptr;
};
