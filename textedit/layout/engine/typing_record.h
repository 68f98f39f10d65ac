#pragma once

// CTypingRecord: one undo record for consecutive keystrokes into one
// paragraph, as an editor keeps them: the caller asks Continues before a
// keystroke and opens a new record when the caret has moved (another
// place, another paragraph or run), takes the caret's paragraph offset,
// records the keystroke's edit in the record and tells it with NoteTyped
// where the typing went.
//
// Re-flow moves the words after the caret again with every keystroke. The
// record keeps only the first move of each object, which holds the
// object's placement before the typing; the later moves are taken in and
// dropped. Likewise it keeps the first swap of each field (line and
// paragraph bounds, space items' origins and widths, the block
// rectangle), which composes with the later ones. Revert first notes where every moved object stands (for redo),
// then reverts the kept commands last to first, which puts each moved
// object back where it stood before the first keystroke; Apply re-applies
// them and puts the moved objects where the typing left them.

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pdf/model/page_object_placement.h"
#include "textedit/layout/engine/undo_group.h"

class CPdfiumPageObject;

namespace textedit {

class CEditParagraph;
class CPagePosition;

class CTypingRecord final : public CUndoGroup {
 public:
  CTypingRecord();
  ~CTypingRecord() override;

  // Whether a keystroke at `caret` continues the record: nothing typed
  // yet, or the caret in the paragraph typed into, right after the
  // characters typed so far.
  bool Continues(const CPagePosition& caret) const;
  // Notes that `count` characters (a negative count for text that landed
  // before the caret's item) were typed into `paragraph` at `offset`, the
  // caret's GetParagraphOffset taken before the keystroke (the edit
  // changes the lines and items the caret names).
  void NoteTyped(CEditParagraph* paragraph, int64_t offset, int64_t count);

  int32_t Apply() override;
  int32_t Revert() override;
  bool HoldsMoveOf(const CPdfiumPageObject* object) const override;

  // The objects whose moves the record holds.
  size_t GetMovedCount() const { return moved_.size(); }

 protected:
  bool Absorbs(CUndoCommand* command) override;

 private:
  CEditParagraph* paragraph_ = nullptr;
  int64_t next_ = -1;
  std::unordered_set<const CPdfiumPageObject*> seen_;
  // The fields whose swaps the record holds (the first swap of each).
  std::unordered_set<const void*> swapped_;
  // Each moved object and where the typing left it (captured by Revert).
  std::vector<std::pair<CPdfiumPageObject*, CPageObjectPlacement>> moved_;
};

// The caret's place in its paragraph: the characters of the items before
// it (over the lines in order) and those up to and including the caret's
// character; -1 without a paragraph or line.
int64_t GetParagraphOffset(const CPagePosition& caret);

}  // namespace textedit
