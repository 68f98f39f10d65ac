/*
 * Moves a caret through the lines, items and characters of a paragraph and tells whether it names
 * a real place there. Indices and pointers are kept side by side: Resolve rebuilds the pointers
 * from the indices, Normalize the indices from the item pointer. The four walks do the searching
 * for the named item and text run steps, and a failed walk can leave the caret where its search
 * ended. MoveForward and MoveBackward pass over empty lines for free, while the InParagraph forms
 * charge a step for one going forward and end at one going backward.
 */
#include "textedit/layout/engine/text_position.h"

#include <algorithm>

#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// A null paragraph counts as zero lines, so the range test in LineAt fails before the pointer is
// read. ItemCount does the same for ItemAt.
int32_t LineCount(const CEditParagraph* q) { return q ? static_cast<int32_t>(q->lines.size()) : 0; }

int32_t ItemCount(const CEditLine* line) { return line ? static_cast<int32_t>(line->items.size()) : 0; }

CEditLine* LineAt(const CEditParagraph* q, int32_t index) {
  return index >= 0 && index < LineCount(q) ? q->lines[index].get() : nullptr;
}

CTextRun* ItemAt(const CEditLine* line, int32_t index) {
  return index >= 0 && index < ItemCount(line) ? line->items[index].get() : nullptr;
}

// The characters item `index` of the line counts.
int32_t CharCountOf(const CEditLine* line, const CTextRun* item, int32_t index) {
  if (!item) return 0;
  if (item->IsWord()) return item->GetCharCount();
  // The count of a non-word item depends on its line and its index there, so the index passed in
  // has to match the item.
  return GetNonTextItemCharCount(line, item, index);
}

bool IsTextRunWithText(const CTextRun* item) { return item && item->IsWord() && item->GetCharCount() > 0; }

// With textRunsOnly a space item does not qualify, even when its line counts characters for it.
bool Qualifies(const CEditLine* line, const CTextRun* item, int32_t index, bool textRunsOnly) {
  return textRunsOnly ? IsTextRunWithText(item) : CharCountOf(line, item, index) > 0;
}

}  // namespace

// The index is stored even when it is out of range. The item still belongs to the former line
// afterwards, so callers set it next.
void CTextPosition::SetLine(const CEditParagraph* q, int32_t index) {
  lineIndex = index;
  line = LineAt(q, index);
}

void CTextPosition::ResolveElement() { item = ItemAt(line, itemIndex); }

void CTextPosition::Resolve(const CEditParagraph* q) {
  SetLine(q, lineIndex);
  if (!line) {
    item = nullptr;
    return;
  }
  ResolveElement();
}

bool CTextPosition::FindItemIndex() {
  for (int32_t i = 0; i < ItemCount(line); ++i) {
    if (line->items[i].get() == item) {
      itemIndex = i;
      return true;
    }
  }
  return false;
}

bool CTextPosition::Normalize(const CEditParagraph* q) {
  const int32_t n = LineCount(q);
  CEditLine* examined = nullptr;
  auto tryLine = [&](int32_t index) {
    CEditLine* candidate = q->lines[index].get();
    examined = candidate;
    for (int32_t i = 0; i < ItemCount(candidate); ++i) {
      if (candidate->items[i].get() == item) {
        lineIndex = index;
        line = candidate;
        itemIndex = i;
        return true;
      }
    }
    return false;
  };
  // Items are matched by pointer alone. With lineIndex 2 of 5 lines the order is 2, then 2, 3, 4,
  // then 2, 1, 0; trying a line again costs time but changes nothing. The clamps below let the
  // search start from an index that is out of range.
  if (lineIndex >= 0 && lineIndex < n && tryLine(lineIndex)) return true;
  for (int32_t i = std::max(lineIndex, 0); i < n; ++i) {
    if (tryLine(i)) return true;
  }
  for (int32_t i = std::min(lineIndex, n - 1); i >= 0; --i) {
    if (tryLine(i)) return true;
  }
  lineIndex = n > 0 ? 0 : -1;
  line = n > 0 ? examined : nullptr;
  // Index -1 marks the miss. The item pointer that stays behind must not be taken for an item of
  // this paragraph.
  itemIndex = -1;
  return false;
}

// Looks at indices only, so both positions must belong to one paragraph and have current indices.
bool CTextPosition::IsLess(const CTextPosition& other) const {
  if (lineIndex != other.lineIndex) return lineIndex < other.lineIndex;
  if (itemIndex != other.itemIndex) return itemIndex < other.itemIndex;
  return charIndex < other.charIndex;
}

bool CTextPosition::IsEqual(const CTextPosition& other) const {
  return lineIndex == other.lineIndex && line == other.line && itemIndex == other.itemIndex &&
         item == other.item && charIndex == other.charIndex;
}

// Adds whole lines, then whole items, then charIndex + 1, because -1 means that no character of
// the item lies before the caret. With 10 characters on earlier lines, 4 in earlier items and
// charIndex 2 the result is 10 + 4 + 3 = 17. The end of one item and the start of the next share
// an offset: after a first item of 5 characters, item 0 at charIndex 4 and item 1 at -1 both give
// 5.
int64_t CTextPosition::Offset(const CEditParagraph* q) const {
  int64_t offset = 0;
  const int32_t lines = std::min(lineIndex, LineCount(q));
  for (int32_t l = 0; l < lines; ++l) {
    const CEditLine* each = q->lines[l].get();
    for (int32_t i = 0; i < ItemCount(each); ++i) offset += CharCountOf(each, each->items[i].get(), i);
  }
  const int32_t items = std::min(itemIndex, ItemCount(line));
  for (int32_t i = 0; i < items; ++i) offset += CharCountOf(line, line->items[i].get(), i);
  if (item) offset += static_cast<int64_t>(charIndex) + 1;
  return offset;
}

int64_t CTextPosition::CharDistance(const CTextPosition& a, const CTextPosition& b) {
  // The order only decides whose line supplies the paragraph. The sign follows a - b, so it is
  // positive when a is the later one.
  const CTextPosition& first = a.IsLess(b) ? a : b;
  const CTextPosition& second = a.IsLess(b) ? b : a;
  const CEditLine* line = first.line ? first.line : second.line;
  if (!line || !line->paragraph) return 0;
  return a.Offset(line->paragraph) - b.Offset(line->paragraph);
}

namespace {

// The check of one level of a caret: 0 when `entry` is entry `index`
// (`atIndex`) of a list of `count` entries, or when the list is empty and
// there is neither an entry nor an index above 0; else `strayCode` for an
// entry without a list and `indexCode` for an index or entry that does not
// match.
template <typename T>
int32_t LevelCode(int32_t count, int32_t index, const T* entry, const T* atIndex, int32_t strayCode,
                  int32_t indexCode) {
  if (count > 0) return (index < 0 || index >= count || entry != atIndex) ? indexCode : 0;
  if (entry) return strayCode;
  return index > 0 ? indexCode : 0;
}

}  // namespace

int32_t CTextPosition::GetInvalidCode(const CEditParagraph* q) const {
  // Levels are tested from the outside in, because an item index has a meaning only once its line
  // is known to match. A null line that passes skips the item level.
  if (const int32_t code = LevelCode(LineCount(q), lineIndex, line, LineAt(q, lineIndex), 1, 2)) return code;
  if (line) {
    if (const int32_t code = LevelCode(ItemCount(line), itemIndex, item, ItemAt(line, itemIndex), 3, 4)) return code;
  }
  if (item) {
    const int32_t count = GetElementCharCount();
    // An item of 3 characters allows -1 to 2. An item that counts none is not held to a range.
    if (count > 0 && (charIndex < -1 || charIndex >= count)) return 5;
  }
  return 0;
}

bool CTextPosition::IsValid(const CEditParagraph* q) const { return GetInvalidCode(q) == 0; }

void CTextPosition::CheckValid(const CEditParagraph* q) const {
  if (const int32_t code = GetInvalidCode(q)) throw CTextEditError("caret does not name a place of its paragraph", code);
}

int32_t CTextPosition::GetElementCharCount() const { return CharCountOf(line, item, itemIndex); }

int32_t CTextPosition::GetOtherItemCharCount() const { return GetNonTextItemCharCount(line, item, itemIndex); }

// On an empty line this gives item index 0 with a null item, which GetInvalidCode accepts.
void CTextPosition::MoveToLineStart() {
  itemIndex = 0;
  item = ItemAt(line, 0);
  charIndex = -1;
}

void CTextPosition::MoveToLineEnd() {
  const int32_t m = ItemCount(line);
  if (m == 0) {
    // An empty line's only place.
    MoveToLineStart();
    return;
  }
  itemIndex = m - 1;
  item = line->items[m - 1].get();
  // An item that counts no characters gives -1 here, the place before it.
  charIndex = GetElementCharCount() - 1;
}

void CTextPosition::MoveToFirstTextItem() {
  const int32_t m = ItemCount(line);
  if (m == 0) {
    itemIndex = 0;
    return;
  }
  // Stands in when no item of the line counts characters: the caret then goes before the last
  // item.
  int32_t found = m - 1;
  for (int32_t i = 0; i < m; ++i) {
    if (CharCountOf(line, line->items[i].get(), i) > 0) {
      found = i;
      break;
    }
  }
  itemIndex = found;
  item = line->items[found].get();
  charIndex = -1;
}

void CTextPosition::MoveToLastTextItem() {
  const int32_t m = ItemCount(line);
  itemIndex = 0;
  charIndex = -1;
  if (m == 0) return;
  for (int32_t i = m - 1; i >= 0; --i) {
    const int32_t count = CharCountOf(line, line->items[i].get(), i);
    if (count > 0) {
      itemIndex = i;
      item = line->items[i].get();
      charIndex = count - 1;
      return;
    }
  }
  // No item counts characters, so the caret goes before the first item of the line.
  item = line->items[0].get();
}

bool CTextPosition::IsAtLineStart() const {
  if (ItemCount(line) == 0) return true;
  // An item that counts nothing has no inside, so a caret on it at index 0 is at the start
  // whatever charIndex says.
  return itemIndex <= 0 && (GetElementCharCount() <= 0 || charIndex < 0);
}

bool CTextPosition::IsAtLineEnd() const {
  const int32_t m = ItemCount(line);
  if (m == 0) return true;
  // A caret after the text of an earlier item is not at the line's end, even when only items
  // without characters follow.
  if (itemIndex < m - 1) return false;
  const int32_t count = GetElementCharCount();
  return count <= 0 || charIndex >= count - 1;
}

bool CTextPosition::IsAtParagraphStart() const { return lineIndex <= 0 && IsAtLineStart(); }

bool CTextPosition::IsAtParagraphEnd(const CEditParagraph* q) const {
  return lineIndex >= LineCount(q) - 1 && IsAtLineEnd();
}

void CTextPosition::WrapLineEnd(int32_t lineCount, int32_t itemCount, int32_t itemCharCount,
                                const CEditParagraph* q) {
  // The counts are used as given and have to be those of the current line and item. The end of a
  // line and the start of the next have the same offset, so the wrap changes the place but not the
  // character count.
  if (lineCount < 1 || itemCount < 1 || lineIndex >= lineCount - 1 || itemIndex != itemCount - 1 || !item ||
      charIndex != itemCharCount - 1)
    return;
  SetLine(q, lineIndex + 1);
  MoveToLineStart();
}

bool CTextPosition::WalkNextItems(bool textRunsOnly) {
  // An index below -1 is raised so that the first increment lands on item 0.
  if (itemIndex < -1) itemIndex = -1;
  const int32_t m = ItemCount(line);
  if (m == 0 || itemIndex >= m - 1) return false;
  while (itemIndex < m - 1) {
    ++itemIndex;
    item = line->items[itemIndex].get();
    charIndex = 0;
    if (Qualifies(line, item, itemIndex, textRunsOnly)) return true;
  }
  // The caret now stands on the line's last item although nothing qualified. A caller that needs
  // the old place works on a copy.
  return false;
}

bool CTextPosition::WalkPreviousItems(bool textRunsOnly) {
  const int32_t m = ItemCount(line);
  // An index equal to the item count is allowed, so a caret one past the end begins with the last
  // item.
  if (m == 0 || itemIndex < 1 || itemIndex > m) return false;
  while (itemIndex > 0) {
    --itemIndex;
    item = line->items[itemIndex].get();
    charIndex = CharCountOf(line, item, itemIndex) - 1;
    if (Qualifies(line, item, itemIndex, textRunsOnly)) return true;
  }
  charIndex = std::max(charIndex, -1);
  return false;
}

bool CTextPosition::WalkNextLines(const CEditParagraph* q, bool textRunsOnly) {
  const int32_t n = LineCount(q);
  if (n == 0 || lineIndex < -1 || lineIndex >= n - 1) return false;
  while (lineIndex < n - 1) {
    SetLine(q, lineIndex + 1);
    const int32_t m = ItemCount(line);
    if (m == 0) {
      // Puts a null item on the empty line, so that no item of the line before lingers if the
      // search ends here.
      MoveToLineStart();
      continue;
    }
    for (itemIndex = 0; itemIndex < m; ++itemIndex) {
      item = line->items[itemIndex].get();
      charIndex = 0;
      if (Qualifies(line, item, itemIndex, textRunsOnly)) return true;
    }
    // The loop left the index one past the end; this brings it back to the item that the pointer
    // names.
    itemIndex = m - 1;
  }
  return false;
}

bool CTextPosition::WalkPreviousLines(const CEditParagraph* q, bool textRunsOnly) {
  const int32_t n = LineCount(q);
  if (n == 0 || lineIndex < 1 || lineIndex > n) return false;
  while (lineIndex > 0) {
    SetLine(q, lineIndex - 1);
    const int32_t m = ItemCount(line);
    if (m == 0) {
      MoveToLineStart();
      continue;
    }
    for (itemIndex = m - 1; itemIndex >= 0; --itemIndex) {
      item = line->items[itemIndex].get();
      charIndex = CharCountOf(line, item, itemIndex) - 1;
      if (Qualifies(line, item, itemIndex, textRunsOnly)) return true;
    }
    // The loop ended at -1; index and pointer agree again on the first item, with the caret before
    // it.
    itemIndex = 0;
    charIndex = -1;
  }
  return false;
}

CEditParagraph* CTextPosition::Owner() const { return line ? line->paragraph : nullptr; }

bool CTextPosition::MoveToNextItem() { return WalkNextItems(false); }
bool CTextPosition::MoveToPreviousElement() { return WalkPreviousItems(false); }
bool CTextPosition::MoveToNextLineItem(const CEditParagraph* q) { return WalkNextLines(q, false); }
bool CTextPosition::MoveToNextLineItem() { return WalkNextLines(Owner(), false); }
bool CTextPosition::MoveToPreviousLineItem(const CEditParagraph* q) { return WalkPreviousLines(q, false); }
bool CTextPosition::MoveToPreviousLineItem() { return WalkPreviousLines(Owner(), false); }
bool CTextPosition::MoveToNextTextRun() { return WalkNextItems(true); }
bool CTextPosition::MoveToPreviousTextRun() { return WalkPreviousItems(true); }
bool CTextPosition::MoveToNextLineTextRun() { return WalkNextLines(Owner(), true); }
bool CTextPosition::MoveToPreviousLineTextRun() { return WalkPreviousLines(Owner(), true); }

bool CTextPosition::StepToNextItem() {
  CEditParagraph* q = Owner();
  // Later lines are searched only after the rest of the current line has given nothing, and a
  // failed item walk does not change the line.
  return MoveToNextItem() || MoveToNextLineItem(q);
}

bool CTextPosition::StepBackward() {
  CEditParagraph* q = Owner();
  return MoveToPreviousElement() || MoveToPreviousLineItem(q);
}

bool CTextPosition::MoveToNearestTextRun(bool* backward) {
  const CEditParagraph* q = Owner();
  const bool ownLineHasItems = ItemCount(line) > 0;
  *backward = true;
  // Walks can move the caret even when they fail, so they run on a copy that is taken over only on
  // success. After a failed item walk the copy is still on its own line, where the line walk has
  // to start. If neither direction finds a word, backward ends as false.
  CTextPosition copy = *this;
  if ((ownLineHasItems && copy.WalkPreviousItems(true)) || copy.WalkPreviousLines(q, true)) {
    *this = copy;
    return true;
  }
  *backward = false;
  copy = *this;
  if ((ownLineHasItems && copy.WalkNextItems(true)) || copy.WalkNextLines(q, true)) {
    *this = copy;
    return true;
  }
  return false;
}

uint64_t CTextPosition::MoveForward(uint64_t n) {
  if (n == 0 || !line || !item) return 0;
  const CEditParagraph* q = line->paragraph;
  uint64_t total = 0;
  for (;;) {
    const int32_t count = GetElementCharCount();
    // Each round uses up what is left of the item. From charIndex 2 in an item of 5, a move of 4
    // takes 2 characters to the item's end, enters the next item at -1 with 2 to go, ends there at
    // charIndex 1 if it is long enough, and returns 4.
    const int64_t left = count > 0 ? static_cast<int64_t>(count) - 1 - charIndex : 0;
    const uint64_t k = static_cast<uint64_t>(std::max<int64_t>(left, 0));
    // With <= a move that ends exactly at the item's last character stays in that item.
    if (n <= k) {
      charIndex += static_cast<int32_t>(n);
      return total + n;
    }
    total += k;
    n -= k;
    if (itemIndex + 1 >= 0 && itemIndex + 1 < ItemCount(line)) {
      ++itemIndex;
      item = line->items[itemIndex].get();
      charIndex = -1;
      continue;
    }
    int32_t next = lineIndex + 1;
    while (next < LineCount(q) && ItemCount(q->lines[next].get()) == 0) ++next;
    if (next < 0 || next >= LineCount(q)) {
      // The paragraph has run out: the caret rests after the last character of its item and the
      // result is smaller than the n asked for.
      charIndex = count - 1;
      return total;
    }
    SetLine(q, next);
    MoveToLineStart();
  }
}

bool CTextPosition::StepForward() { return MoveForward(1) == 1; }

uint64_t CTextPosition::MoveBackward(uint64_t n) {
  if (n == 0 || !line || !item) return 0;
  const CEditParagraph* q = line->paragraph;
  uint64_t total = 0;
  for (;;) {
    const int32_t count = GetElementCharCount();
    // charIndex + 1 characters lie before the caret in its item. From charIndex 2 a move of 3 ends
    // at -1 in the same item, and a move of 4 goes on with 1 into the item before.
    const uint64_t k = count > 0 ? static_cast<uint64_t>(std::max(charIndex + 1, 0)) : 0;
    if (n <= k) {
      charIndex -= static_cast<int32_t>(n);
      return total + n;
    }
    total += k;
    n -= k;
    if (itemIndex - 1 >= 0 && itemIndex - 1 < ItemCount(line)) {
      --itemIndex;
      item = line->items[itemIndex].get();
      charIndex = item ? GetElementCharCount() - 1 : -1;
      continue;
    }
    int32_t previous = std::min(lineIndex, LineCount(q)) - 1;
    while (previous >= 0 && ItemCount(q->lines[previous].get()) == 0) --previous;
    if (previous < 0) {
      charIndex = -1;
      return total;
    }
    SetLine(q, previous);
    MoveToLineEnd();
  }
}

bool CTextPosition::StepBackwardChar() { return MoveBackward(1) == 1; }

bool CTextPosition::MoveForwardInParagraph(const CEditParagraph* q, uint64_t* n) {
  bool result = false;
  if (*n != 0) {
    for (;;) {
      int32_t count = GetElementCharCount();
      if (count > 0 && charIndex < count - 1) {
        // With two items of 2 characters and *n = 3 from charIndex -1, two steps reach the end of
        // the first item and the third enters the second at charIndex 0.
        const uint64_t left = static_cast<uint64_t>(count - 1 - charIndex);
        if (*n <= left) {
          charIndex += static_cast<int32_t>(*n);
          *n = 0;
          result = true;
          break;
        }
        *n -= left;
        charIndex = count - 1;
      }
      if (!MoveToNextItem()) {
        if (lineIndex >= LineCount(q) - 1) break;
        SetLine(q, lineIndex + 1);
        itemIndex = 0;
        item = ItemAt(line, 0);
        // The step that changes the line also takes the first character. An empty line or an item
        // without characters gives -1 and still costs the step.
        charIndex = GetElementCharCount() > 0 ? 0 : -1;
      }
      *n -= 1;
      if (*n == 0) {
        result = true;
        break;
      }
    }
  }
  // Runs for *n = 0 too: a caret at the end of a line that is not the last goes on to the start of
  // the next, as in WrapLineEnd.
  const int32_t lines = LineCount(q);
  const int32_t items = ItemCount(line);
  if (lines > 0 && items > 0 && lineIndex < lines - 1 && itemIndex == items - 1 && item &&
      charIndex == GetElementCharCount() - 1) {
    SetLine(q, lineIndex + 1);
    MoveToLineStart();
  }
  return result;
}

bool CTextPosition::MoveBackwardInParagraph(const CEditParagraph* q, uint64_t* n) {
  if (*n == 0) return false;
  for (;;) {
    const int32_t count = GetElementCharCount();
    if (count > 0 && charIndex >= 0) {
      const uint64_t before = static_cast<uint64_t>(charIndex) + 1;
      if (*n <= before) {
        charIndex -= static_cast<int32_t>(*n);
        *n = 0;
        return true;
      }
      *n -= before;
      charIndex = -1;
    }
    bool found = MoveToPreviousElement();
    if (!found) {
      if (lineIndex < 1) return false;
      SetLine(q, lineIndex - 1);
      const int32_t m = ItemCount(line);
      // An empty line ends the walk with the remaining steps still in *n.
      if (m == 0) {
        itemIndex = 0;
        item = nullptr;
        charIndex = -1;
        return false;
      }
      for (itemIndex = m - 1; itemIndex >= 0; --itemIndex) {
        item = line->items[itemIndex].get();
        charIndex = GetElementCharCount() - 1;
        if (charIndex >= 0) {
          found = true;
          break;
        }
      }
      if (!found) {
        itemIndex = 0;
        item = line->items[0].get();
        charIndex = -1;
        return false;
      }
    }
    // The search put the caret after an item's last character, and passing that character is the
    // step charged. From charIndex 0 with *n = 2 and 3 characters in the item before, the first
    // step reaches -1 and the second ends at charIndex 1 there.
    charIndex -= 1;
    *n -= 1;
    if (*n == 0) return true;
  }
}

}  // namespace textedit
