/*
 * Carries a caret from paragraph to paragraph of one block, while CTextPosition moves it inside a
 * paragraph. Steps and counted moves try the base class first and change paragraph when it can go
 * no further. SetBlock switches the paragraph index and pointer together but keeps the old line,
 * item and character, so it has to be followed by a move to the paragraph's start or end, or by a
 * search in it. Operations without a block argument read the block from the paragraph, which must
 * therefore still exist.
 */
#include "textedit/layout/engine/page_position.h"

#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

int32_t ParagraphCount(const CBaseBlock* block) {
  return block ? static_cast<int32_t>(block->paragraphs.size()) : 0;
}

CEditParagraph* ParagraphAt(const CBaseBlock* block, int32_t index) {
  return index >= 0 && index < ParagraphCount(block) ? block->paragraphs[index].get() : nullptr;
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

const CBaseBlock* CPagePosition::Block() const { return paragraph ? paragraph->block : nullptr; }

// The place in a paragraph without lines: line and item index 0, no line, character index -1.
void CPagePosition::SetEmptyState() {
  lineIndex = 0;
  line = nullptr;
  itemIndex = 0;
  ResolveElement();
  charIndex = -1;
}

void CPagePosition::SetBlock(const CBaseBlock* block, int32_t index) {
  paragraphIndex = index;
  paragraph = ParagraphAt(block, index);
}

CEditParagraph* CPagePosition::SetBlockUnchecked(const CBaseBlock* block, int32_t index) {
  SetBlock(block, index);
  return paragraph;
}

void CPagePosition::Resolve(const CBaseBlock* block) {
  paragraph = ParagraphAt(block, paragraphIndex);
  if (!paragraph) return;
  CTextPosition::Resolve(paragraph);
}

void CPagePosition::MoveToBlockStart() {
  SetLine(paragraph, 0);
  MoveToLineStart();
}

void CPagePosition::MoveToBlockEnd() {
  const int32_t n = paragraph ? static_cast<int32_t>(paragraph->lines.size()) : 0;
  if (n == 0) {
    SetEmptyState();
    return;
  }
  SetLine(paragraph, n - 1);
  MoveToLineEnd();
}

bool CPagePosition::MoveToNextBlock() { return MoveToNextBlock(Block()); }

// Index -1 is accepted and makes the search begin with paragraph 0; the last index returns false
// at once. Paragraphs without lines are passed over, but the caret has moved through them even
// when the result is false.
bool CPagePosition::MoveToNextBlock(const CBaseBlock* block) {
  const int32_t n = ParagraphCount(block);
  if (n < 1 || paragraphIndex < -1 || paragraphIndex >= n - 1) return false;
  while (paragraphIndex < n - 1) {
    SetBlock(block, paragraphIndex + 1);
    if (paragraph->lines.empty()) {
      SetEmptyState();
      continue;
    }
    lineIndex = -1;
    if (MoveToNextLineItem(paragraph)) return true;
  }
  return false;
}

bool CPagePosition::MoveToPreviousBlock() { return MoveToPreviousBlock(Block()); }

// Index n, one past the end, is accepted and makes the search begin with the last paragraph. A
// search that finds nothing ends in paragraph 0, not where it began.
bool CPagePosition::MoveToPreviousBlock(const CBaseBlock* block) {
  const int32_t n = ParagraphCount(block);
  if (n < 1 || paragraphIndex < 1 || paragraphIndex > n) return false;
  while (paragraphIndex > 0) {
    SetBlock(block, paragraphIndex - 1);
    if (paragraph->lines.empty()) {
      SetEmptyState();
      continue;
    }
    lineIndex = static_cast<int32_t>(paragraph->lines.size());
    if (MoveToPreviousLineItem(paragraph)) return true;
  }
  return false;
}

bool CPagePosition::StepForward() { return CTextPosition::StepForward() || MoveToNextBlock(); }

bool CPagePosition::StepBackwardByChar() {
  if (CTextPosition::StepBackwardChar()) return true;
  if (!MoveToPreviousBlock()) return false;
  // MoveToPreviousBlock stops at the last character; one less puts the caret before it, so index 4
  // becomes 3.
  charIndex -= 1;
  return true;
}

bool CPagePosition::StepToNextItem() { return CTextPosition::StepToNextItem() || MoveToNextBlock(); }

bool CPagePosition::StepBackward() { return CTextPosition::StepBackward() || MoveToPreviousBlock(); }

// The result falls short of `count` only when no further paragraph can be entered. With 3 places
// left in the paragraph and count 5, the base moves 3, the boundary takes 1 and the next paragraph
// gives 1. Unlike MoveToNextBlock, this stops in empty paragraphs too, each costing its boundary
// step.
uint64_t CPagePosition::MoveForward(uint64_t count) {
  if (count == 0) return 0;
  const CBaseBlock* block = Block();
  uint64_t total = 0;
  for (;;) {
    const uint64_t moved = CTextPosition::MoveForward(count);
    total += moved;
    count -= moved;
    if (count == 0 || paragraphIndex < -1 || paragraphIndex + 1 >= ParagraphCount(block)) return total;
    SetBlock(block, paragraphIndex + 1);
    MoveToBlockStart();
    total += 1;
    count -= 1;
    if (count == 0) return total;
  }
}

uint64_t CPagePosition::MoveBackward(uint64_t count) {
  if (count == 0) return 0;
  const CBaseBlock* block = Block();
  uint64_t total = 0;
  for (;;) {
    const uint64_t moved = CTextPosition::MoveBackward(count);
    total += moved;
    count -= moved;
    if (count == 0 || paragraphIndex <= 0 || paragraphIndex > ParagraphCount(block)) return total;
    SetBlock(block, paragraphIndex - 1);
    MoveToBlockEnd();
    total += 1;
    count -= 1;
    if (count == 0) return total;
  }
}

bool CPagePosition::MoveForwardBy(const CBaseBlock* block, uint64_t count) {
  const int32_t n = ParagraphCount(block);
  if (count == 0 || paragraphIndex < 0 || paragraphIndex >= n) return false;
  bool result = false;
  while (count > 0) {
    result = MoveForwardInParagraph(paragraph, &count);
    if (paragraphIndex >= n - 1) break;
    if (count > 0) {
      SetBlock(block, paragraphIndex + 1);
      MoveToBlockStart();
      count -= 1;
      // The boundary may use up the last step: with count 3 and 2 steps used inside the paragraph,
      // crossing takes the third and the loop ends, so success has to be recorded here.
      result = true;
    }
  }
  return result;
}

bool CPagePosition::MoveBackwardBy(const CBaseBlock* block, uint64_t count) {
  const int32_t n = ParagraphCount(block);
  if (count == 0 || paragraphIndex < 0 || paragraphIndex >= n) return false;
  bool result = false;
  while (count > 0) {
    result = MoveBackwardInParagraph(paragraph, &count);
    if (paragraphIndex <= 0) break;
    if (count > 0) {
      SetBlock(block, paragraphIndex - 1);
      MoveToBlockEnd();
      count -= 1;
      result = true;
    }
  }
  return result;
}

bool CPagePosition::IsLess(const CPagePosition& other) const {
  if (paragraphIndex != other.paragraphIndex) return paragraphIndex < other.paragraphIndex;
  return CTextPosition::IsLess(other);
}

// Compares the paragraph pointers too, so equal indices in two different blocks are not equal,
// although IsLess goes by the numbers alone.
bool CPagePosition::IsEqual(const CPagePosition& other) const {
  return paragraphIndex == other.paragraphIndex && paragraph == other.paragraph && CTextPosition::IsEqual(other);
}

// Orders the two positions as p before q, adds up the places between them and puts the sign on at
// the end. Across paragraphs it sums q's way from its paragraph's start, the whole paragraphs
// between, p's way to its paragraph's end and one per boundary. From paragraph 1 with 4 places
// left, over one of 10, to place 2 of paragraph 3: 2 + 10 + 4 + 2 = 18.
int64_t CPagePosition::Distance(const CPagePosition& other) const {
  if (IsEqual(other)) return 0;
  const bool thisFirst = IsLess(other);
  const CPagePosition& p = thisFirst ? *this : other;
  const CPagePosition& q = thisFirst ? other : *this;
  const CEditParagraph* anchor = p.paragraph ? p.paragraph : q.paragraph;
  const CBaseBlock* block = anchor ? anchor->block : nullptr;
  if (!block) return 0;
  int64_t distance = 0;
  if (p.paragraphIndex == q.paragraphIndex) {
    distance = Abs(CTextPosition::CharDistance(q, p));
  } else {
    CPagePosition start;
    start.SetBlock(block, q.paragraphIndex);
    start.MoveToBlockStart();
    distance += Abs(CTextPosition::CharDistance(q, start));
    for (int32_t i = p.paragraphIndex + 1; i < q.paragraphIndex; ++i) {
      CPagePosition first;
      first.SetBlock(block, i);
      first.MoveToBlockStart();
      CPagePosition last = first;
      last.MoveToBlockEnd();
      distance += Abs(CTextPosition::CharDistance(last, first));
    }
    CPagePosition end;
    end.SetBlock(block, p.paragraphIndex);
    end.MoveToBlockEnd();
    distance += Abs(CTextPosition::CharDistance(end, p));
    distance += static_cast<int64_t>(q.paragraphIndex) - p.paragraphIndex;
  }
  return thisFirst ? -distance : distance;
}

int32_t CPagePosition::GetInvalidCode(const CBaseBlock* block) const {
  const int32_t n = ParagraphCount(block);
  if (n == 0) {
    if (paragraphIndex > 0 || paragraph) return 6;
    return 0;
  }
  // The pointer must be the block's entry at this very index, so a caret kept while paragraphs
  // were inserted or removed before it gets code 7.
  if (paragraphIndex < 0 || paragraphIndex >= n || paragraph != block->paragraphs[paragraphIndex].get()) return 7;
  return paragraph ? CTextPosition::GetInvalidCode(paragraph) : 0;
}

bool CPagePosition::IsValid(const CBaseBlock* block) const { return GetInvalidCode(block) == 0; }

void CPagePosition::CheckValid(const CBaseBlock* block) const {
  if (const int32_t code = GetInvalidCode(block)) throw CTextEditError("caret does not name a place of its block", code);
}

// Tries the own paragraph, then those from there to the end, then all from the last back to the
// first. On failure just the index is reset; the paragraph pointer stays at the last one tried.
bool CPagePosition::Normalize(const CBaseBlock* block) {
  const int32_t n = ParagraphCount(block);
  const int32_t start = paragraphIndex;
  if (start >= 0 && start < n) {
    SetBlock(block, start);
    if (CTextPosition::Normalize(paragraph)) return true;
  }
  for (int32_t i = start < 0 ? 0 : start; i < n; ++i) {
    SetBlock(block, i);
    if (CTextPosition::Normalize(paragraph)) return true;
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    SetBlock(block, i);
    if (CTextPosition::Normalize(paragraph)) return true;
  }
  paragraphIndex = -1;
  return false;
}

bool CPagePosition::FindNearestTextRun(bool* before) {
  CPagePosition copy = *this;
  if (copy.MoveToNearestTextRun(before)) {
    *this = copy;
    return true;
  }
  const CBaseBlock* block = Block();
  *before = true;
  copy = *this;
  // The searches of the base class cannot change paragraphIndex, so a paragraph without a word
  // sends the loop on to the one before it. Working on a copy keeps this position unchanged on
  // failure.
  while (copy.MoveToPreviousBlock(block)) {
    copy.MoveToBlockEnd();
    if ((copy.item && copy.item->IsWord()) || copy.MoveToPreviousTextRun() || copy.MoveToPreviousLineTextRun()) {
      *this = copy;
      return true;
    }
  }
  *before = false;
  copy = *this;
  while (copy.MoveToNextBlock(block)) {
    copy.MoveToBlockStart();
    if ((copy.item && copy.item->IsWord()) || copy.MoveToNextTextRun() || copy.MoveToNextLineTextRun()) {
      *this = copy;
      return true;
    }
  }
  return false;
}

// This position must not lie after `end`. For a range from paragraph 1 to 4 the calls come for 4,
// 3, 2 and 1; the paragraphs between are looked up by index just before their call, so `f` must
// not shift those still to come.
void CPagePosition::ForEachBlockPiece(const CPagePosition& end, const PieceFunction& f) const {
  if (!f) throw std::bad_function_call();
  if (paragraphIndex == end.paragraphIndex) {
    f(paragraph, *this, end);
    return;
  }
  const CBaseBlock* block = Block() ? Block() : end.Block();
  CPagePosition start = end;
  start.MoveToBlockStart();
  f(end.paragraph, start, end);
  for (int32_t i = end.paragraphIndex - 1; i > paragraphIndex; --i) {
    CPagePosition first;
    first.SetBlock(block, i);
    first.MoveToBlockStart();
    CPagePosition last = first;
    last.MoveToBlockEnd();
    f(first.paragraph, first, last);
  }
  CPagePosition last = *this;
  last.MoveToBlockEnd();
  f(paragraph, *this, last);
}

}  // namespace textedit
