/*
 * Scores how well a candidate continues a group by line kind, edge alignment, width and font size.
 * Most comparisons set the candidate's first line against the last line of the group, the two that
 * would become neighbours. All rules but the column alignment rule apply in every case and speak
 * through scores from -6 to 5; that one scores 0 and either applies or not. Rules that evaluate an
 * inner rule hand it their context first, because the inner one gives a different answer without
 * it.
 */
#include "textedit/analysis/item_group_rules.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/edge_alignment_probe.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/run_element.h"

namespace textedit::analysis {

namespace {

constexpr float kUnsetSize = 0.01f;

// The item must not be null.
bool IsWrapper(const std::shared_ptr<CAnalysisItem>& item) { return item->GetItemType() == kWrapperItemType; }

// The kind of a leaf; -1 without one.
int32_t LeafKind(const std::shared_ptr<CAnalysisItem>& leaf) {
  const CLineItem* line = AsLineItem(leaf);
  return line != nullptr ? GetItemKind(*line) : -1;
}

bool IsListOrLeaderKind(int32_t kind) { return kind == kListLine || kind == kNumberedItem || kind == kLeaderLine; }

// The number of lines a wrapper stands for; 0 for a line.
size_t WrappedLineCount(const std::shared_ptr<CAnalysisItem>& item) {
  // A wrapper without a line group also counts 0.
  if (!IsWrapper(item)) return 0;
  const auto group = item->GetLineGroup();
  return group ? group->children.size() : 0;
}

int32_t Classify(float tolerance, const CPdfiumRect& a, const CPdfiumRect& b) {
  EdgeAlignmentProbe probe;
  probe.tolerance = tolerance;
  probe.first = a;
  probe.second = b;
  return ClassifyEdgeAlignment(probe);
}

CPdfiumRect United(CPdfiumRect a, const CPdfiumRect& b) {
  a.Union(b);
  return a;
}

// Two short separated cells of one row.
bool IsShortCellPair(const CLineItem* first, const CLineItem* last, bool single) {
  if (first == nullptr || last == nullptr) return false;
  if (first->kind != kSeparatedCell || last->kind != kSeparatedCell) return false;
  // A number as the candidate's cell pairs with another number or a cell of up to five characters,
  // however many children the group has.
  if (IsItemNumber(*first)) return IsItemNumber(*last) || GetItemCharTotal(*last) < 6;
  if (GetItemCharTotal(*first) > 3) return false;
  if (!IsItemNumber(*last) && GetItemCharTotal(*last) > 3) return false;
  // Without a number in the candidate, cells of at most three characters pair up only if the group
  // is a single line; the group's cell may be longer if it is a number.
  return single;
}

// The style's size, else the largest run size, else the largest piece
// size; 0 without any.
float LeafFontSize(const std::shared_ptr<CAnalysisItem>& leaf) {
  const CLineItem* line = AsLineItem(leaf);
  if (line == nullptr) return 0.0f;
  if (line->textStyle.fontSize > kUnsetSize) return line->textStyle.fontSize;
  float size = 0.0f;
  // Once there are runs the pieces are not consulted, even if no run yields a size.
  if (!line->runs.empty()) {
    for (const auto& run : line->runs) {
      if (run) size = std::fmax(size, run->GetSize());
    }
    return size;
  }
  for (const auto& piece : line->pieces) {
    if (piece && piece->GetTextStyle() != nullptr) size = std::fmax(size, piece->GetTextStyle()->fontSize);
  }
  return size;
}

}  // namespace

// The inner distance rule has its own factor of 2, independent of the factor the stage uses.
CLineKindRule::CLineKindRule(const CPdfiumMatrix& transform)
    : CContextGroupingRule(transform), distance_(std::make_shared<CLineDistanceRule>(transform, 2.0f)) {}

RuleResult CLineKindRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                   const std::shared_ptr<CItemGroup>& group) {
  if (GetContext() == nullptr || !candidate || !group || group->children.empty()) return {true, 0};
  const auto fa = GetFirstLeafItem(candidate);
  const auto lb = GetLastLeafItem(group->children.back());
  const int32_t firstKind = LeafKind(fa);
  const int32_t lastKind = LeafKind(lb);
  const bool oneChild = group->children.size() == 1;
  // An edge item, as the candidate's first line or the last line of a one-child group, must also
  // lie near enough. Outside a tight pass the inner rule accepts gaps below three mean line
  // heights, so with height 10 a gap of 30 scores -4.
  if (firstKind == kEdgeItem || (oneChild && lastKind == kEdgeItem)) {
    // Without a context the distance rule does not apply, and any edge item would score -4.
    distance_->SetContext(GetContext());
    if (!distance_->Evaluate(candidate, group).applies) return {true, -4};
  }
  const bool single = oneChild && !IsWrapper(group->children.front());
  if (!IsWrapper(candidate) && IsShortCellPair(AsLineItem(fa), AsLineItem(lb), single)) return {true, -6};
  // Two lines of the same list or leader kind attract most. The next test favours whatever follows
  // such a line, while one that follows a line of another sort gets nothing.
  if (IsListOrLeaderKind(firstKind) && lastKind == firstKind) return {true, 5};
  if (IsListOrLeaderKind(lastKind)) return {true, 3};
  return {true, 0};
}

CGroupAlignmentRule::CGroupAlignmentRule(const CPdfiumMatrix& transform, float factor)
    : CContextGroupingRule(transform),
      alignment_(std::make_shared<CEdgeAlignmentRule>(transform, kAlignBoth, factor)) {}

float CGroupAlignmentRule::GetFactor() const { return alignment_->GetFactor(); }

RuleResult CGroupAlignmentRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                         const std::shared_ptr<CItemGroup>& group) {
  const GroupingContext* context = GetContext();
  if (context == nullptr || !candidate || !group || group->children.empty()) return {true, 0};
  const auto fa = GetFirstLeafItem(candidate);
  const auto lb = GetLastLeafItem(group->children.back());
  const CPdfiumRect bfa = GetItemBounds(fa);
  const CPdfiumRect blb = GetItemBounds(lb);
  const CPdfiumRect g = group->GetBounds();
  // The tolerance comes from the lower of the two lines, so a tall heading does not loosen the
  // test; at equal heights the candidate's line is used.
  const float t = GetFactor() * GetItemSize(bfa.Height() <= blb.Height() ? fa : lb);
  // The whole boxes are compared before the two neighbouring lines, so that agreement with the
  // full group earns 2 or 3 and agreement with its last line alone earns 1.
  const int32_t whole = Classify(t, candidate->GetRect(), g);
  if (whole == kBothEdgesAligned) return {true, 3};
  if (whole != kNotAligned) return {true, 2};
  if (Classify(t, bfa, blb) != kNotAligned) return {true, 1};
  if (context->passFlag) return {true, -5};
  // The first line sticks out sideways: a line from 90 to 200 beside a group from 100 to 300
  // widens the box from 200 to 210.
  if (United(bfa, g).Width() > g.Width()) return {true, -1};
  return {true, 0};
}

CGroupWidthRule::CGroupWidthRule(const CPdfiumMatrix& transform)
    : CContextGroupingRule(transform), inner_(std::make_shared<CGroupAlignmentRule>(transform, 2.0f)) {}

RuleResult CGroupWidthRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                     const std::shared_ptr<CItemGroup>& group) {
  if (!candidate || !group) return {true, 0};
  const size_t lines = WrappedLineCount(candidate);
  const size_t children = group->children.size();
  // Width matters once one side is long: a wrapper of seven or more lines, or a group of seven or
  // more children.
  if (!(lines > 6 || children >= 7)) return {true, 0};
  const CPdfiumRect g = group->GetBounds();
  const CPdfiumRect ra = candidate->GetRect();
  const CPdfiumRect u = United(g, ra);
  if (!IsWrapper(candidate) && u.Width() - g.Width() < 1.0f) return {true, 0};
  inner_->SetContext(GetContext());
  const RuleResult aligned = inner_->Evaluate(candidate, group);
  // A score above 1 means the whole boxes share an edge, which excuses any widening.
  if (aligned.applies && aligned.score > 1) return {true, 0};
  float limit = 10000.0f;
  // The starting limit stands for no limit. A long group may not grow wider, unless the candidate
  // is itself a wrapper of more than three lines.
  if (children > 6 && !(IsWrapper(candidate) && lines > 3)) limit = g.Width();
  // A long wrapper joining a group of up to three children may widen by a quarter: at 200 wide the
  // limit is 250, and a union of 260 scores -6. With four to six children neither limit is set.
  if (IsWrapper(candidate) && lines >= 7 && children < 4) limit = std::fmin(limit, 1.25f * ra.Width());
  return {true, u.Width() > limit ? -6 : 0};
}

CColumnAlignmentRule::CColumnAlignmentRule(const CPdfiumMatrix& transform)
    : CContextGroupingRule(transform),
      alignment_(std::make_shared<CEdgeAlignmentRule>(transform, kAlignBoth, 1.0f)) {}

float CColumnAlignmentRule::GetFactor() const { return alignment_->GetFactor(); }

RuleResult CColumnAlignmentRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                          const std::shared_ptr<CItemGroup>& group) {
  const GroupingContext* context = GetContext();
  if (context == nullptr || !candidate || !group || group->children.empty()) return {false, 0};
  const float factor = GetFactor();
  const auto fa = GetFirstLeafItem(candidate);
  const auto lb = GetLastLeafItem(group->children.back());
  // The tolerance is the factor times the mean of the two sizes: 10 and 12 at factor 1 give 11.
  const float t = factor * (GetItemSize(lb) + GetItemSize(fa)) * 0.5f;
  const CPdfiumRect g = group->GetBounds();
  const bool wrapper = IsWrapper(candidate);
  // A wrapper is compared as a whole with the whole group, a line with the group's last line.
  CPdfiumRect a = wrapper ? candidate->GetRect() : GetItemBounds(fa);
  CPdfiumRect b = wrapper ? g : GetItemBounds(lb);
  if (Classify(t, a, b) == kBothEdgesAligned) return {true, 0};

  const auto& x = context->lookAheadItem;
  if (x && !wrapper && !IsWrapper(x)) {
    if (group->children.size() >= 2) {
      // The candidate may be short on one side if together with the next line it fills the group's
      // width.
      if (Classify(t, United(a, x->GetRect()), g) == kBothEdgesAligned) return {true, 0};
    } else {
      const auto xf = GetFirstLeafItem(x);
      const float t2 = factor * (GetItemSize(fa) + GetItemSize(xf)) * 0.5f;
      const CPdfiumRect c = GetItemBounds(xf);
      const CPdfiumRect d = GetItemBounds(fa);
      const int32_t withLast = Classify(t2, c, b);
      // This admits a paragraph with an indented first line: a group line from 120 to 300, then
      // candidate and next line both from 100 to 300. The next line matches the candidate and the
      // union on both edges but the group's line on the right only.
      if (Classify(t2, c, d) == kBothEdgesAligned && Classify(t2, c, United(d, b)) == kBothEdgesAligned &&
          (withLast == kLeftAligned || withLast == kRightAligned)) {
        return {true, 0};
      }
    }
  }
  if (x && IsWrapper(x) && !wrapper && group->children.size() == 1 && !IsWrapper(group->children.front())) {
    // The same case with the rest of the paragraph already wrapped: its box must match the two
    // single lines taken together.
    if (Classify(t, x->GetRect(), United(g, GetItemBounds(fa))) == kBothEdgesAligned) return {true, 0};
  }
  return {false, 0};
}

RuleResult CSizeRatioRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                    const std::shared_ptr<CItemGroup>& group) {
  if (GetContext() == nullptr || !candidate || !group || group->children.empty()) return {true, 0};
  const float sa = LeafFontSize(GetFirstLeafItem(candidate));
  const float sb = LeafFontSize(GetLastLeafItem(group->children.back()));
  // Written as negated comparisons so that a size that is no number is neutral too. Past this
  // point both sizes are at least 0.01, which keeps the division below defined.
  if (!(sa >= kUnsetSize) || !(sb >= kUnsetSize)) return {true, 0};
  const float r = std::fmax(sa, sb) / std::fmin(sa, sb);
  if (r > 4.0f) return {true, -6};
  if (r > 2.6f) return {true, -4};
  if (r > 1.6f) return {true, -3};
  // The absolute difference spares small print: 12 against 10 has ratio 1.2 and scores -1, while 6
  // against 5 has the same ratio but differs by 1 and scores 0.
  if (r > 1.1f) return {true, std::fabs(sa - sb) > 1.001f ? -1 : 0};
  return {true, 1};
}

}  // namespace textedit::analysis
