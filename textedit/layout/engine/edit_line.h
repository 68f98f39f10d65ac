#pragma once

// A line of a paragraph in the record tree of a page's editable text
// (base_line_direction.h holds the whole tree): its items, words and
// space items (CTextRun), in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

class CEditParagraph;
class CUndoGroup;

// A per-run operation: (run, first character, last character or -1,
// group, line, index of the run in the line).
using RunRangeOperation = std::function<void(CTextRun*, int32_t, int32_t, CUndoGroup*, CEditLine*, int32_t)>;

// Destroys the entries of an owning list from the last to the first.
template <typename T>
void DestroyLastToFirst(std::vector<std::unique_ptr<T>>* list) {
  while (!list->empty()) list->pop_back();
}

class CEditLine {
 public:
  explicit CEditLine(CEditParagraph* owner = nullptr) : paragraph(owner) {}
  ~CEditLine() { DestroyLastToFirst(&items); }
  CEditLine(const CEditLine&) = delete;
  CEditLine& operator=(const CEditLine&) = delete;

  // Turns the text-object entries into words and space items: breaks
  // where the gap between two characters is a break by the line's gap
  // statistics (with a space item), or where the character classes
  // change; every line that ends in a word with text ends in a space
  // item. Empties the entries.
  void SplitIntoWords();
  // Joins item i with item i + 1 when no word boundary lies between them
  // (two space items always join); true when it did. keepFirst keeps
  // item i, else item i + 1.
  bool JoinWords(int32_t i, CUndoGroup* group, bool keepFirst);
  // Splits item i at every word boundary inside it.
  void SplitWordAtBreaks(CUndoGroup* group, int32_t i);

  CEditParagraph* paragraph = nullptr;
  std::vector<std::unique_ptr<CTextRun>> items;
  CPdfiumRect bounds;
  // The previous line's bottom minus this line's top, and the next
  // line's top minus this line's bottom, in the direction frame.
  float spaceBefore = 0.0f;
  float offsetToNext = 0.0f;
  // The line's text before it is split into items; empty afterwards.
  std::vector<CTextObjectEntry> entries;
  // Cache of the re-flow after an edit (CLineTailCheck): the fingerprint
  // of the lines from this one on when filling and arranging them last
  // changed nothing (0 for none). Not an edit: undo neither records nor
  // restores it.
  uint64_t settledTail = 0;
};

}  // namespace textedit
