#pragma once

// CBlockEditStep: one edit of a page model (block, paragraph and page
// operations) as it is being made: the new edit step with its undo group,
// finished as an edit of the page model, or abandoned with every command
// it recorded reverted.

#include <cstdint>

class CEditStep;
class IPdfEditStep;

namespace textedit {
class CTextEditPage;
class CUndoGroup;
}  // namespace textedit

class CBlockEditStep {
 public:
  // Makes the step and its group; IsMade() is false (last error
  // 0x8007000e) when memory runs out.
  explicit CBlockEditStep(textedit::CTextEditPage* model);
  // Abandons a step neither finished nor abandoned.
  ~CBlockEditStep();
  CBlockEditStep(const CBlockEditStep&) = delete;
  CBlockEditStep& operator=(const CBlockEditStep&) = delete;

  bool IsMade() const { return step_ != nullptr; }
  textedit::CUndoGroup* Group() const { return group_; }
  // Whether the group holds at least one command.
  bool HasCommands() const;
  // Notes the edit on the model and hands the step to the caller.
  IPdfEditStep* Finish();
  // Reverts what the group recorded, releases the step, sets `code` as
  // the last error and answers null. A step that recorded something still
  // counts as an edit, since records were made and dropped.
  IPdfEditStep* Abandon(uint32_t code);
  // Runs `body` (which answers false with the last error set when it
  // fails), catching every exception: an engine consistency stop answers
  // 0x80070057, memory 0x8007000e, anything else 0x80131501, each after
  // the recorded commands were reverted.
  template <class Body>
  IPdfEditStep* Run(Body&& body) {
    if (!IsMade()) return nullptr;
    uint32_t code = 0;
    try {
      if (body()) return Finish();
      code = LastError();
    } catch (...) {
      code = CurrentExceptionCode();
    }
    return Abandon(code);
  }

 private:
  static uint32_t LastError();
  static uint32_t CurrentExceptionCode();

  textedit::CTextEditPage* model_;
  CEditStep* step_ = nullptr;
  textedit::CUndoGroup* group_ = nullptr;
};
