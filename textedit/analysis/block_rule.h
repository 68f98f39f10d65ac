#pragma once

// The rule interface of the block analysis. Every decision whether two
// things belong together is a weighted vote of rules of one family; a rule
// answers whether it applies (false vetoes the vote) and with what score.

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

namespace textedit::analysis {

class CAnalysisItem;
class CItemGroup;
class CLineGroup;
class CLineItem;
class CTextPiece;
struct CellRecord;
struct GroupingContext;
struct LineCursor;

struct RuleResult {
  bool applies = false;
  int32_t score = 0;
};

// The context argument of the families whose SetContext takes none.
struct NoRuleContext {};

// One rule family: the rule judges (first, second) and may receive a
// per-pass context. Operations in slot order.
template <typename First, typename Second, typename Context>
class CBlockRule {
 public:
  using FirstType = First;
  using SecondType = Second;
  using ContextType = Context;

  // slot 0
  virtual float GetWeight() const { return weight_; }
  // slot 1: stored only when 0 <= w <= 2 (NaN is ignored).
  virtual void SetWeight(float w) {
    if (w >= 0.0f && w <= 2.0f) weight_ = w;
  }
  // slot 2: nothing in the family base.
  virtual void SetContext(Context) {}
  // slot 3
  virtual RuleResult Evaluate(const std::shared_ptr<First>& first, const std::shared_ptr<Second>& second) = 0;
  // slot 4
  virtual ~CBlockRule() = default;

 private:
  float weight_ = 1.0f;
};

// Whether a piece continues the line item being built.
using CPieceRule = CBlockRule<CTextPiece, CLineItem, NoRuleContext>;
// Whether two items belong to one line.
using CItemPairRule = CBlockRule<CAnalysisItem, CAnalysisItem, NoRuleContext>;
// Whether the current line continues the open line group.
using CLineRule = CBlockRule<CAnalysisItem, CLineGroup, LineCursor*>;
// Whether a candidate item joins an item group.
using CGroupingRule = CBlockRule<CAnalysisItem, CItemGroup, GroupingContext*>;
// Whether a piece lies inside the region given as the context.
using CRegionPieceRule = CBlockRule<CTextPiece, CTextPiece, const CPdfiumRect&>;
// Whether two cells of the second stage belong together.
using CRecordPairRule = CBlockRule<CellRecord, CellRecord, NoRuleContext>;

// A float score as an integer score: v + 0.99 (v > 0) or v - 0.99
// (otherwise) truncated toward zero, clamped to -100..100; NaN gives 0.
int32_t ConvertRuleScore(float v);
// Clamps an integer score to -100..100.
int32_t ClampRuleScore(int32_t score);

}  // namespace textedit::analysis
