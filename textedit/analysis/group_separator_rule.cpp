/*
 * Tests whether something drawn on the page, or the start of a table, parts a candidate from the
 * group it might join. Evaluate measures the two lines that would become neighbours, turns the
 * smaller height into an overlap threshold and passes it with the boxes to IsCrossedBySeparator; a
 * line that gets through then goes to IsTableCaption. The separator list is reached through a
 * pointer at each evaluation and must outlive the rule, while the table cells are copied at
 * construction and do not follow later changes to the list. The score is 0 throughout, so the
 * verdict lies in whether the rule applies.
 */
#include "textedit/analysis/group_separator_rule.h"

#include <algorithm>
#include <string>

#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"

namespace textedit::analysis {

namespace {

// Boxes up to this height are treated as drawn lines, for which any non-empty intersection counts;
// taller ones are areas and may overlap by a sliver.
constexpr float kRuleHeight = 2.5f;
constexpr int32_t kCellSeparatorKind = 2;

CPdfiumRect RectOf(const SeparatorBox& box) { return CPdfiumRect::FromLRBT(box.left, box.right, box.bottom, box.top); }

CPdfiumRect Intersection(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.Intersect(b);
  return r;
}

// An intersection thin against the box it was cut from; an empty one is
// one too.
bool IsSliver(const CPdfiumRect& cut, const CPdfiumRect& of) {
  if (cut.IsEmpty()) return true;
  // A cut 3 wide is a sliver of a box 60 wide (30 <= 60) but not of one 20 wide (30 > 20).
  return (cut.Width() <= 3.0f && 10.0f * cut.Width() <= of.Width()) ||
         (cut.Height() <= 3.0f && 10.0f * cut.Height() <= of.Height());
}

// Negative when the boxes lie apart, by the width of the gap; callers compare or clamp the result.
float HorizontalOverlap(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left);
}

float VerticalOverlap(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
}

// A box holding one of the two and reaching into the other by no more
// than a sliver (nothing at all for a thin rule) separates them.
bool FramesOneOnly(const CPdfiumRect& e, const CPdfiumRect& other) {
  const CPdfiumRect cut = Intersection(e, other);
  return e.Height() <= kRuleHeight ? cut.IsEmpty() : IsSliver(cut, e);
}

std::wstring LowerAscii(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

}  // namespace

// Takes the boxes one by one: the first test that settles a box either moves on to the next one or
// ends the search with true, so the order of the tests is part of the rule.
bool IsCrossedBySeparator(const std::vector<SeparatorBox>& separators, const CPdfiumRect& both,
                          const CPdfiumRect& group, const CPdfiumRect& candidate, float threshold) {
  const CPdfiumRect& u = both;
  const CPdfiumRect& g = group;
  const CPdfiumRect& r = candidate;
  for (const SeparatorBox& box : separators) {
    const CPdfiumRect e = RectOf(box);
    const bool thin = e.Height() <= kRuleHeight;
    const CPdfiumRect cut = Intersection(e, u);
    if (thin ? cut.IsEmpty() : IsSliver(cut, e)) continue;
    // A box around both encloses the pair and does not part it.
    if (e.Contains(u)) continue;
    // Boxes of the cell kind skip the frame test but still go through the overlap and gap tests
    // below.
    if (box.kind != kCellSeparatorKind) {
      if (e.Contains(g) && FramesOneOnly(e, r)) return true;
      if (e.Contains(r) && FramesOneOnly(e, g)) return true;
    }
    const CPdfiumRect j1 = Intersection(g, e);
    const CPdfiumRect j2 = Intersection(r, e);
    // A short rule under part of the group and part of the candidate is an
    // underline.
    if (thin && 0.7f * g.Width() > HorizontalOverlap(g, e) && e.Width() < 50.0f &&
        0.7f * r.Width() > HorizontalOverlap(r, e)) {
      // With group and candidate 100 wide, a rule 40 wide overlaps each by at most 40, below 70,
      // and is skipped here before the gap tests can take it for a divider.
      continue;
    }
    if (!j1.IsEmpty() || !j2.IsEmpty()) {
      if (thin) {
        // A rule touching either box counts when it is over twice the group's width and the
        // touched part lies at the group's lower edge or, if it misses the group, at the
        // candidate's upper edge.
        if (e.Width() > 2.0f * g.Width() &&
            ((!j1.IsEmpty() && j1.top - g.bottom < 2.0f) || (j1.IsEmpty() && r.top - j2.bottom < 2.0f))) {
          return true;
        }
      } else if (j1.Height() <= 1.0f && j2.Height() <= 1.0f) {
        return true;
      }
      continue;
    }
    // The box meets neither.
    if (e.bottom > r.top && g.bottom > e.top) {
      // The box lies in the gap below the group. A thin one within 2.5 of the group and at most
      // 1.2 times its width passes as its underline: under a group 100 wide, a rule 110 wide is
      // skipped and one 130 wide separates.
      if (!thin || g.bottom - e.top > kRuleHeight || e.Width() > 1.2f * g.Width()) return true;
      continue;
    }
    // For a box beside the two, the second test catches boxes smaller than the threshold: with
    // threshold 5, a box 4 high lying wholly within the candidate's height gives 4 >= 4.
    const float v = std::max(0.0f, VerticalOverlap(r, e)) + std::max(0.0f, VerticalOverlap(g, e));
    if (v > threshold || v >= e.Height()) return true;
  }
  return false;
}

bool IsTableCaption(const std::vector<CPdfiumRect>& tableCells, const std::shared_ptr<CAnalysisItem>& leaf) {
  if (tableCells.empty() || !leaf) return false;
  const CPdfiumRect b = GetItemBounds(leaf);
  const float h = b.Height();
  CPdfiumRect reach = b;
  reach.bottom -= 2.0f * h;
  const std::wstring text = LowerAscii(GetItemText(leaf));
  for (const CPdfiumRect& c : tableCells) {
    if (!(c.top < b.top)) continue;
    const CPdfiumRect cut = Intersection(b, c);
    const bool qualifies = h > kRuleHeight ? IsSliver(cut, b) : cut.IsEmpty();
    if (!qualifies || Intersection(reach, c).IsEmpty()) continue;
    const float ov = HorizontalOverlap(b, c);
    // Either width may be the measure, so a short caption over a wide cell qualifies: 50 over 200
    // overlaps all of the caption though a quarter of the cell.
    if ((ov >= 0.8f * b.Width() || ov >= 0.8f * c.Width()) && text.find(L"table") != std::wstring::npos) return true;
  }
  return false;
}

CGroupSeparatorRule::CGroupSeparatorRule(const CPdfiumMatrix& transform, const std::vector<SeparatorBox>* separators)
    : transform_(transform),
      separators_(std::make_shared<const std::vector<SeparatorBox>*>(separators)),
      tableCells_(std::make_shared<TableCellRecord>()) {
  tableCells_->transform = transform;
  if (separators == nullptr) return;
  for (const SeparatorBox& box : *separators) {
    if (box.kind == kTableSeparatorKind) tableCells_->cells.push_back(RectOf(box));
  }
}

RuleResult CGroupSeparatorRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                         const std::shared_ptr<CItemGroup>& group) {
  if (!candidate || !group) return {false, 0};
  const CPdfiumRect g = group->GetBounds();
  const CPdfiumRect ra = candidate->GetRect();
  CPdfiumRect u = g;
  u.Union(ra);
  const auto first = GetFirstLeafItem(candidate);
  const auto last = group->children.empty() ? nullptr : GetLastLeafItem(group->children.back());
  const float m = std::min(GetItemBounds(first).Height(), GetItemBounds(last).Height());
  const bool wrapper = candidate->GetItemType() == kWrapperItemType;
  // A wrapper is stopped by a smaller overlap than a line: for line heights 10 and 12 the
  // threshold is 3.33 against 5.
  const float q = wrapper ? m / 3.0f : m * 0.5f;
  const std::vector<SeparatorBox>* separators = *separators_;
  if (separators != nullptr && IsCrossedBySeparator(*separators, u, g, ra, q)) return {false, 0};
  if (!wrapper && IsTableCaption(tableCells_->cells, first)) return {false, 0};
  return {true, 0};
}

}  // namespace textedit::analysis
