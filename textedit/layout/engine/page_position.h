#pragma once

// CPagePosition: a caret inside one block: a CTextPosition in one of the
// block's paragraphs, with the paragraph's index and the paragraph. The
// operations here step, move, order and measure across paragraph
// boundaries (a paragraph boundary costs one step, a line boundary none);
// everything inside a paragraph is CTextPosition's. Operations without a
// block argument reach the block through the paragraph. In these names
// "Block" stands for the paragraph level: MoveToBlockStart goes to the
// paragraph's start.

#include <cstdint>
#include <functional>

#include "textedit/layout/engine/text_position.h"

namespace textedit {

class CBaseBlock;
class CEditParagraph;

class CPagePosition : public CTextPosition {
 public:
  int32_t paragraphIndex = 0;
  CEditParagraph* paragraph = nullptr;

  // Called for each paragraph's piece of a range: the paragraph, the
  // piece's start and its end.
  using PieceFunction = std::function<void(CEditParagraph*, const CPagePosition&, const CPagePosition&)>;

  // --- Resolving ---
  // Stores the index; the paragraph is the block's entry there, null
  // without block or out of range. The inner position stays.
  void SetBlock(const CBaseBlock* block, int32_t index);
  // SetBlock that returns the paragraph (null out of range).
  CEditParagraph* SetBlockUnchecked(const CBaseBlock* block, int32_t index);
  // The paragraph from its index, then the line and item from theirs.
  void Resolve(const CBaseBlock* block);
  void MoveToBlockStart();
  void MoveToBlockEnd();

  // --- Steps ---
  // One character forward, into the next paragraph with a character when
  // the paragraph ends; true when it moved.
  bool StepForward();
  // One character backward, into the previous paragraph with a character
  // (before its last character) when the paragraph starts.
  bool StepBackwardByChar();
  bool StepToNextItem();
  bool StepBackward();
  // Character 0 of the first item with characters of the next paragraph
  // that has a character; false, left in the block's last paragraph,
  // when none has.
  bool MoveToNextBlock();
  bool MoveToNextBlock(const CBaseBlock* block);
  // The last character of the previous paragraph that has a character.
  bool MoveToPreviousBlock();
  bool MoveToPreviousBlock(const CBaseBlock* block);

  // --- Moves by a count ---
  // Up to count places forward; returns the places moved.
  uint64_t MoveForward(uint64_t count);
  uint64_t MoveBackward(uint64_t count);
  // Moves counting item and line changes as steps; true when the whole
  // count was used.
  bool MoveForwardBy(const CBaseBlock* block, uint64_t count);
  bool MoveBackwardBy(const CBaseBlock* block, uint64_t count);

  // --- Order and distance ---
  bool IsLess(const CPagePosition& other) const;
  bool IsEqual(const CPagePosition& other) const;
  // The places from `other` to this position, negative when this lies
  // before; 0 without paragraph or block.
  int64_t Distance(const CPagePosition& other) const;

  // --- Checks ---
  bool IsValid(const CBaseBlock* block) const;
  // Throws CTextEditError with code 6 (a paragraph in a block without
  // paragraphs), 7 (paragraph index or paragraph) or the inner check's
  // 1 to 5; changes nothing.
  void CheckValid(const CBaseBlock* block) const;
  int32_t GetInvalidCode(const CBaseBlock* block) const;
  // Finds the item pointer again after the block changed; false with
  // paragraph index -1 when no paragraph holds it.
  bool Normalize(const CBaseBlock* block);

  // --- Search and ranges ---
  // The nearest word: in the own paragraph (backwards first), then in
  // the earlier paragraphs, then in the later ones; *before says which
  // side. False, unchanged and *before false when there is none.
  bool FindNearestTextRun(bool* before);
  // Calls f for each paragraph's piece of the range from this position
  // to `end`: end's paragraph first, then the paragraphs between, this
  // position's paragraph last. An empty f throws std::bad_function_call.
  void ForEachBlockPiece(const CPagePosition& end, const PieceFunction& f) const;

 private:
  const CBaseBlock* Block() const;
  void SetEmptyState();
};

}  // namespace textedit
