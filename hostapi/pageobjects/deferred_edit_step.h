#pragma once

// CDeferredEditStep: an edit step whose edit runs on the host's first Redo
// (Execute, which derived classes give) and is afterwards reverted and
// replayed through the undo command that the edit left behind.
//
// States: 0 not yet executed, 1 done, 2 undone. Redo in 0 runs Execute
// (which sets 1 on success); in 2 it applies the command again and, when
// that succeeds, returns to 1. Undo in 1 reverts the command and moves to
// 2 only when the revert succeeds. Every other call answers false.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"

class CUndoCommand;

class CDeferredEditStep : public CPdfRefCounted<IPdfEditStep> {
 public:
  enum State : uint32_t { kNotExecuted = 0, kDone = 1, kUndone = 2 };

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

  State GetState() const { return state_; }

 protected:
  CDeferredEditStep() = default;
  ~CDeferredEditStep() override;

  // The deferred edit; on success it calls Complete with the command that
  // undoes it (left applied). The base does nothing and answers true.
  virtual bool Execute(IPdfProgress* progress);
  // Stores the edit's undo command and enters state 1.
  void Complete(std::shared_ptr<CUndoCommand> command);

 private:
  std::shared_ptr<CUndoCommand> command_;
  State state_ = kNotExecuted;
};
