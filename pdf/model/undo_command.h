#pragma once

// CUndoCommand: the base of every undoable edit. A command makes its
// change in Apply and takes it back in Revert; both answer a 32-bit truth
// value, non-zero for success, and a command tolerates being applied or
// reverted at the wrong moment by doing nothing harmful. Whoever records
// a command applies it once and keeps it (in an undo group or an edit
// step); undo calls Revert, redo calls Apply again.
//
// Slot order: destructor, deleting destructor, SetContext, Apply, Revert.

#include <cstdint>

class CUndoCommand {
 public:
  virtual ~CUndoCommand() = default;
  // Hands the command an opaque context (a progress sink of the edit
  // step); the commands of the document model ignore it.
  virtual void SetContext(void* context) {}
  virtual int32_t Apply() = 0;
  virtual int32_t Revert() = 0;

 protected:
  CUndoCommand() = default;
  CUndoCommand(const CUndoCommand&) = delete;
  CUndoCommand& operator=(const CUndoCommand&) = delete;
};
