/*
 * Folds consecutive keystrokes into one undo step. Commands arrive through Add, which asks Absorbs
 * whether the record already holds an earlier change of the same field or object; the first one
 * stays and later ones are dropped. The kept moves therefore do not describe the final places, so
 * Revert captures those and Apply restores them, which means Apply belongs after a Revert.
 */
#include "textedit/layout/engine/typing_record.h"

#include "pdf/model/transform_page_object_command.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

// With items of 3 and 4 characters and the caret in the second at charIndex 1, the offset is 3 + 1
// + 1 = 5; a charIndex of -1 adds nothing.
int64_t GetParagraphOffset(const CPagePosition& caret) {
  const CEditParagraph* paragraph = caret.paragraph;
  if (!paragraph || !caret.line) return -1;
  int64_t offset = 0;
  for (const auto& line : paragraph->lines) {
    if (line.get() == caret.line) {
      for (size_t k = 0; k < line->items.size() && static_cast<int64_t>(k) < caret.itemIndex; ++k) {
        offset += line->items[k]->GetCharCount();
      }
      return offset + caret.charIndex + 1;
    }
    for (const auto& item : line->items) offset += item->GetCharCount();
  }
  return -1;
}

CTypingRecord::CTypingRecord() = default;
CTypingRecord::~CTypingRecord() = default;

bool CTypingRecord::Continues(const CPagePosition& caret) const {
  if (!paragraph_) return true;
  return caret.paragraph == paragraph_ && next_ >= 0 && GetParagraphOffset(caret) == next_;
}

void CTypingRecord::NoteTyped(CEditParagraph* paragraph, int64_t offset, int64_t count) {
  paragraph_ = paragraph;
  // Text that landed before the caret's item leaves the caret where it
  // was: the next keystroke there no longer continues this one.
  next_ = offset >= 0 && count > 0 ? offset + count : -1;
}

bool CTypingRecord::Absorbs(CUndoCommand* command) {
  if (auto* swap = dynamic_cast<CExchangeCommand*>(command)) {
    const void* field = swap->GetSwappedField();
    // insert reports false for a field already present, so a later swap is dropped while its
    // change stays in effect.
    return field && !swapped_.insert(field).second;
  }
  auto* move = dynamic_cast<CTransformPageObjectCommand*>(command);
  if (!move || !move->GetObject()) return false;
  if (seen_.insert(move->GetObject()).second) {
    moved_.emplace_back(move->GetObject(), CPageObjectPlacement());
    return false;
  }
  return true;
}

bool CTypingRecord::HoldsMoveOf(const CPdfiumPageObject* object) const { return seen_.count(object) != 0; }

int32_t CTypingRecord::Revert() {
  // The places must be read before the group runs, since its commands move the objects.
  for (auto& [object, after] : moved_) after.Capture(*object);
  if (CUndoGroup::Revert()) return 1;
  // The group rolled forward again: the moved objects go back where the
  // typing left them.
  for (const auto& [object, after] : moved_) after.Restore(object);
  return 0;
}

int32_t CTypingRecord::Apply() {
  if (!CUndoGroup::Apply()) return 0;
  for (const auto& [object, after] : moved_) after.Restore(object);
  return 1;
}

}  // namespace textedit
