#pragma once

// CUndoGroup: the commands of one edit, itself a command. Apply runs them
// first to last and Revert last to first; when one fails the group rolls
// back (or forward) over the commands already run and reports failure.
//
// RecordCommand is the recording protocol every engine edit follows: the
// command gets the group's context, is applied at once and is appended,
// so a recorded change is in effect when the recorder returns. Room in
// the group is made before the command is applied; when memory runs out
// the change is not made and std::bad_alloc leaves the operation.
//
// CModelCommand is the base of the commands that edit records of a page
// model: they hold a weak reference to it and do nothing, successfully,
// once it is gone.

#include <cstddef>
#include <memory>
#include <vector>

#include "pdf/model/undo_command.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumPageObject;

namespace textedit {

class CTextEditPage;

class CUndoGroup : public CUndoCommand {
 public:
  CUndoGroup() = default;
  ~CUndoGroup() override;

  // Gives the command the group's context and appends it (the group owns
  // it).
  void Add(std::unique_ptr<CUndoCommand> command);
  // Makes room for one more command.
  void Reserve();
  void SetContext(void* context) override;
  int32_t Apply() override;
  int32_t Revert() override;

  size_t GetCount() const { return commands_.size(); }
  CUndoCommand* GetCommand(size_t index) const { return commands_[index].get(); }
  // Hands the only command out of a one-command group (null otherwise).
  std::unique_ptr<CUndoCommand> TakeSingleCommand();
  bool GetOwnsCommands() const { return owns_; }
  void SetOwnsCommands(bool owns) { owns_ = owns; }
  void* GetContext() const { return context_; }
  // Whether the group holds a move of the object that takes every later
  // move of it in (RecordObjectMove then moves it without a command);
  // never by default.
  virtual bool HoldsMoveOf(const CPdfiumPageObject* object) const { return false; }

 protected:
  // Whether the group takes the change of an applied command into a
  // record of its own, so that the command is not kept; never by default.
  virtual bool Absorbs(CUndoCommand* command) { return false; }

 private:
  std::vector<std::unique_ptr<CUndoCommand>> commands_;
  bool owns_ = true;
  void* context_ = nullptr;
};

// Moves the object through `m` (CTransformPageObjectCommand) and records
// the move in `group`, or, when the group holds a move of the object that
// takes the later ones in, only moves it. Nothing for a null object.
void RecordObjectMove(CUndoGroup* group, CPdfiumPageObject* object, const CPdfiumMatrix& m);

// Records `command` in `group`: SetContext, Apply, Add. Returns the
// command (owned by the group) and its Apply result through `applied`.
CUndoCommand* RecordCommand(CUndoGroup* group, std::unique_ptr<CUndoCommand> command, int32_t* applied = nullptr);

// The weak reference to `model` taken from its self reference; throws
// std::bad_weak_ptr when the model is null or no longer shared.
std::weak_ptr<CTextEditPage> TakeModelReference(const CTextEditPage* model);

class CModelCommand : public CUndoCommand {
 public:
  int32_t Apply() override;
  int32_t Revert() override;

 protected:
  explicit CModelCommand(std::weak_ptr<CTextEditPage> model) : model_(std::move(model)) {}
  virtual void DoApply() = 0;
  virtual void DoRevert() = 0;

  std::weak_ptr<CTextEditPage> model_;
};

// A model command whose Apply and Revert are the same exchange.
class CExchangeCommand : public CModelCommand {
 public:
  // The field the command swaps with its value, when that is all it does;
  // null otherwise. Swaps of one field compose: of several, the first
  // alone takes the field back to its value before them all, and applied
  // again to its value after them all.
  virtual const void* GetSwappedField() const { return nullptr; }

 protected:
  using CModelCommand::CModelCommand;
  void DoApply() override { Exchange(); }
  void DoRevert() override { Exchange(); }
  virtual void Exchange() = 0;
};

}  // namespace textedit
