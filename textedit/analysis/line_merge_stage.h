#pragma once

// The second analysis stage: the line items the first stage made are
// reworked cell by cell. Fragments of one text line that the merge rules
// accept are joined; the remaining cells of each text line are collected
// from left to right into a chain, and each chain is worked through: edge
// items and widely separated cells get their kinds, list kinds are
// corrected, and the chain's cells are merged once more under a gap
// tolerance set pair by pair.

#include <cstddef>
#include <memory>
#include <vector>

#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

class CAnalysisItem;
class CItemGapRule;
class CLineItem;

using CellList = std::vector<std::shared_ptr<CellRecord>>;

class CLineMergeStage : public CTransformedStage<CItemPairRule, CAnalysisItem, CAnalysisItem> {
 public:
  CLineMergeStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context);
  ~CLineMergeStage() override;

  // Rebuilds the merge, chain and chain-merge rules; false when the merge
  // or the chain-merge set is missing.
  bool BuildRules() override;
  // Appends the reworked line items to `output` in ascending left edge;
  // false for no items. Items that are no line items pass unchanged.
  bool Run(InputList* items, OutputList* output) override;
  // The most cells whose chains ProcessCells works through. Each cell is
  // weighed against every later one and each weighing looks at every cell
  // again, so a block of more (thousands of one-letter lines stacked in
  // one block, which only hostile pages make: real pages' blocks hold a
  // few hundred lines at most) keeps its cells as they are.
  static constexpr size_t kMaxChainedCells = 2048;

  // Sorts the cells by left edge and works through every chain (no chain
  // for more than kMaxChainedCells cells).
  virtual void ProcessCells(CellList* cells);
  virtual void ProcessChain(const CellList& chain);

  CItemPairRuleSet* GetChainMergeRules() const { return chainMergeRules_.get(); }
  CItemPairRuleSet* GetChainRules() const { return chainRules_.get(); }
  CItemGapRule* GetGapRule() const { return gapRule_.get(); }
  const CPdfiumRect& GetBounds() const { return bounds_; }

 private:
  void MergeCells(const std::shared_ptr<CellRecord>& anchor, CellRecord* cell);
  void CollectChain(const CellList& cells, size_t start, CellList* chain);
  void AssignItemKinds(const CellRecord& anchor, CellRecord* cell, bool edge, size_t chainSize);
  float Metric2() const;

  std::shared_ptr<CItemPairRuleSet> chainMergeRules_;
  std::shared_ptr<CItemPairRuleSet> chainRules_;
  CellList cells_;
  std::shared_ptr<CItemGapRule> gapRule_;
  CPdfiumRect bounds_;
};

// A single glyph of character code 3 in the font whose stored base name,
// subset tag included, is "DMBMPL+msam10".
bool IsSymbolFontItem(const CLineItem& item);
// The number of neighbouring cells of the chain that a gap rule with the
// factor refuses.
unsigned CountChainBreaks(const CellList& chain, const CPdfiumMatrix& transform, float factor);
// Whether a short cell of a chain with `breaks` refused gaps stands apart
// from its neighbours p and q (either may be null).
bool IsIsolatedCell(const CellRecord& cell, const CellRecord* previous, const CellRecord* next, unsigned breaks);
// Edge items: a lone cell at a side of a tall block, or every cell of a
// chain whose first list decision is a bare number.
void MarkEdgeChainKinds(const CellList& chain, const CPdfiumRect& bounds);
// Kind 4 for the isolated cells of a chain broken at half its gaps or
// more, then the list check of its first cell.
void MarkSeparatedCells(const CellList& chain, const CPdfiumMatrix& transform, bool edge, const CPdfiumRect& bounds);
// Corrects the list kind or the item type of cell i by the cell after it.
void CheckListCell(const CellList& chain, size_t i);

}  // namespace textedit::analysis
