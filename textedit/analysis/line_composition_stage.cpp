/*
 * Composes paragraphs in two steps: the inner splitting stage cuts the items, then BuildLineGroups
 * runs over each cut with this stage's AcceptNext as the judge. Two rule sets of the same make are
 * kept, because the look-ahead evaluates a trial cursor while the main set stays bound to the
 * loop's cursor. BuildRules has to fill both sets and the inner stage before Run.
 */
#include "textedit/analysis/line_composition_stage.h"

#include <cmath>

#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/line_rules.h"
#include "textedit/analysis/line_splitting_stage.h"
#include "textedit/analysis/paragraph_flow_rules.h"

namespace textedit::analysis {

namespace {

// A wrapper or a null item is neither list nor leader, since AsLineItem gives null for it.
bool IsListOrLeader(const std::shared_ptr<CAnalysisItem>& item) {
  const CLineItem* line = AsLineItem(item);
  if (line == nullptr) return false;
  const int32_t kind = GetItemKind(*line);
  return kind == kListLine || kind == kNumberedItem || kind == kLeaderLine;
}

}  // namespace

CLineCompositionStage::CLineCompositionStage(const CPdfiumMatrix& transform,
                                             const std::shared_ptr<BlockContext>& context)
    : CLineBuildingStage(transform, context),
      continuationRules_(std::make_shared<CLineRuleSet>()),
      splitting_(std::make_shared<CLineSplittingStage>(transform, context)) {}

CLineCompositionStage::~CLineCompositionStage() = default;

bool CLineCompositionStage::BuildRules() {
  for (CLineRuleSet* rules : {GetRuleSet(), continuationRules_.get()}) {
    if (rules == nullptr) return false;
    // Filling only an empty set keeps a second BuildRules call from adding the rule twice.
    if (rules->Count() == 0) rules->AddRule(std::make_shared<CParagraphFlowRule>(transform_));
  }
  return splitting_ ? splitting_->BuildRules() : false;
}

bool CLineCompositionStage::Run(InputList* items, OutputList* groups) {
  if (items == nullptr || groups == nullptr || items->empty() || !block_) return false;
  // The inner stage works on the same block, so it must receive it before its own Run.
  splitting_->SetBlock(block_);
  LineGroupList cut;
  if (!splitting_->Run(items, &cut)) return false;
  for (const auto& group : cut) {
    if (!group) continue;
    const AnalysisItemList lines = group->children;
    // Groups are built within one cut at a time, so no paragraph spans two cuts.
    if (!lines.empty()) BuildLineGroups(this, lines, groups);
  }
  return true;
}

bool CLineCompositionStage::AcceptNext(LineCursor* cursor, const AnalysisItemList& items, size_t index,
                                       const std::shared_ptr<CLineGroup>& open) {
  PointCursorAt(cursor, items, index);
  auto* rules = GetRuleSet();
  if (rules == nullptr || !rules->Evaluate(cursor->currentLine, open)) return false;
  // The further tests only decide about the second line of a group; later lines need just the rule
  // set's consent.
  if (!open || open->children.size() != 1) return true;
  if (!TryExtendLine(*cursor, items, index + 1, open)) {
    const auto& previous = cursor->previousLine;
    const auto& current = cursor->currentLine;
    const bool listy = IsListOrLeader(previous);
    const float previousLeft = previous ? previous->GetRect().left : 0.0f;
    // With a previous line at left 72 and item size 12, the current line is flush up to left 84
    // and indented beyond it.
    const bool flush = !(current && current->GetRect().left > previousLeft + GetItemSize(previous));
    // The pitch has to agree in the two less expected layouts: a flush line after a list or leader
    // line, and an indented line after a plain one. A hanging line after a list item, or a flush
    // one after plain text, passes without it.
    if (listy == flush) {
      CLinePitchRule pitch(transform_, 2.0f);
      pitch.SetContext(cursor);
      if (!pitch.Evaluate(current, open).applies) return false;
    }
  }
  if (index + 1 >= items.size()) return true;
  CIndentedLineRule indented(transform_, 4.0f);
  indented.SetContext(cursor);
  // An indented line that the next line would follow in a group of its own is refused here, so it
  // opens a new paragraph instead of joining the open one.
  if (indented.Evaluate(cursor->currentLine, open).applies && TryExtendLine(*cursor, items, index + 1, nullptr)) {
    return false;
  }
  return true;
}

bool CLineCompositionStage::TryExtendLine(const LineCursor& cursor, const AnalysisItemList& items, size_t index,
                                          const std::shared_ptr<CLineGroup>& group) {
  // The pitch below reads items[index - 2], so at least two items must precede the tried one.
  if (index < 2) return false;
  // The trial works on a copy of the cursor and on a temporary group, so whatever the rules write
  // leaves the loop's cursor and the open group's list of children unchanged.
  LineCursor copy = cursor;
  copy.firstLine = true;
  PointCursorAt(&copy, items, index);
  // An index past the end arrives here as a null line, so the last item never counts as extended.
  if (!copy.currentLine) return false;
  auto line = MakeLineGroup(context_, block_ ? block_->rotated : false);
  if (group) {
    line->children = group->children;
    copy.firstLine = false;
  }
  line->children.push_back(copy.previousLine);
  // The pitch of the two lines before the tried one, which the loop has not yet stored in its own
  // cursor.
  copy.linePitch = std::fabs(GetItemBounds(items[index - 2]).top - GetItemBounds(copy.previousLine).top);
  continuationRules_->SetContext(&copy);
  const bool accepted = continuationRules_->Evaluate(copy.currentLine, line);
  // The copy dies with this call, so the set must not keep pointing at it.
  continuationRules_->SetContext(nullptr);
  return accepted;
}

}  // namespace textedit::analysis
