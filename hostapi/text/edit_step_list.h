#pragma once

// CEditStepList: the step of an operation that made several independent
// changes, each with its own step. Redo redoes the members first to last
// and Undo undoes them last to first; when a member fails (false or an
// exception) the members already done in that call are taken back again,
// so the list changes all or nothing, and the call answers false. An
// empty list answers true. Neither touches the last error.

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"

class CEditStepList final : public CPdfRefCounted<IPdfEditStep> {
 public:
  CEditStepList() = default;

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

  // Appends a member, taking one reference of its own; false (nothing
  // added) for null or when memory runs out.
  bool Add(IPdfEditStep* step);
  size_t GetCount() const { return steps_.size(); }

 private:
  ~CEditStepList() override;

  std::vector<IPdfEditStep*> steps_;
};

// A new empty list with one reference; null with 0x8007000e when memory
// runs out.
CEditStepList* CreateEditStepList();
