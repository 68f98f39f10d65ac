#pragma once

// CPrivateUndoGroup: a group of its own for an operation that may fail
// half-way. The operation records into Get(); Commit moves what it
// recorded into the caller's group (one command alone, several as one
// nested group); without Commit, or on Abandon, the recorded commands are
// reverted and dropped, so the caller's group, the page and the model are
// as they were before the operation.

#include <memory>

#include "textedit/layout/engine/undo_group.h"

namespace textedit {

class CPrivateUndoGroup {
 public:
  // `caller` may be null: committed commands are then dropped, their
  // changes kept.
  explicit CPrivateUndoGroup(CUndoGroup* caller);
  ~CPrivateUndoGroup();
  CPrivateUndoGroup(const CPrivateUndoGroup&) = delete;
  CPrivateUndoGroup& operator=(const CPrivateUndoGroup&) = delete;

  CUndoGroup* Get() { return group_.get(); }
  void Commit();
  void Abandon();

 private:
  CUndoGroup* caller_;
  std::unique_ptr<CUndoGroup> group_;
};

}  // namespace textedit
