/*
 * Judges a candidate against a group by the gap between them, their shared column width and
 * whatever else reaches into the space they would cover together. A result that does not apply
 * speaks against the join; otherwise the score ranks it. The distance and intrusion rules need the
 * pass's context and a group with children, while the overlap rule works from the two alone. The
 * intrusion rule reads the pass's state as it stands, namely the visited marks on the nodes and
 * the groups already in the output, so its answer depends on when in the pass it is asked.
 */
#include "textedit/analysis/grouping_rules.h"

#include <algorithm>
#include <cmath>

#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

namespace {

// Font sizes up to this value count as not set and lead to a comparison of heights instead.
constexpr float kUnsetSize = 0.01f;

float Area(const CPdfiumRect& r) { return r.Width() * r.Height(); }

CPdfiumRect Intersection(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect r = a;
  r.Intersect(b);
  return r;
}

bool Meet(const CPdfiumRect& a, const CPdfiumRect& b) { return !Intersection(a, b).IsEmpty(); }

// The part of `near` that r covers, 0 without a rectangle or for an empty one.
float CoveredShare(const CPdfiumRect& r, const CPdfiumRect* near) {
  if (near == nullptr) return 0.0f;
  const float area = Area(*near);
  return area > 0.0f ? Area(Intersection(r, *near)) / area : 0.0f;
}

// Exactly double still counts as alike: 10 and 20 pass, 10 and 21 do not.
bool UnlikeSizes(float a, float b) { return a > 2.0f * b || b > 2.0f * a; }

}  // namespace

RuleResult CLineDistanceRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                       const std::shared_ptr<CItemGroup>& group) {
  const GroupingContext* context = GetContext();
  if (context == nullptr || !candidate || !group || group->children.empty()) return {false, 0};
  const float k = distanceFactor_;
  const CPdfiumRect g = group->GetBounds();
  // A wrapper is measured by its first line, since its full height would distort the mean height
  // below.
  const CPdfiumRect l = GetItemBounds(GetFirstLeafItem(candidate));
  const float meanHeight = GetGroupMeanLineHeight(group);
  // The gap is positive when the boxes are apart and negative when they overlap vertically: a
  // group bottom at 100 over a line top at 88 gives 12.
  const float d = std::max(g.bottom, l.bottom) - std::min(g.top, l.top);
  const float h = (l.Height() + meanHeight) * 0.5f;
  // With factor 2 and mean height 10 this accepts gaps between -9 and 20. The lower bound turns
  // away a line on the same row, whose gap is about -10.
  const bool within = d < k * h && d > -0.9f * h;
  if (context->passFlag) return {within, within ? 1 : 0};
  if (within) {
    // For factor 2 and height 10 the near range ends at 10; gaps from 10 up to 20 are accepted
    // with score 0.
    const float t = k > 1.0f ? (k - 1.0f) * h : k * h;
    if (!(d < t)) return {true, 0};
    const auto& last = group->children.back();
    bool afterListLine = false;
    if (last && last->GetItemType() != kWrapperItemType) {
      const CLineItem* leaf = AsLineItem(GetFirstLeafItem(last));
      afterListLine = leaf != nullptr && (leaf->kind == kListLine || leaf->kind == kNumberedItem);
    }
    return {true, afterListLine ? 3 : 1};
  }
  // Reached with a gap of at least the factor times the height; in the example, 20 up to 30 still
  // applies without credit.
  if (d > -0.9f * h && d < (k + 1.0f) * h) return {true, 0};
  return {false, 0};
}

RuleResult CColumnOverlapRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                        const std::shared_ptr<CItemGroup>& group) {
  if (!candidate || !group) return {false, 0};
  const CPdfiumRect g = group->GetBounds();
  const CPdfiumRect r = candidate->GetRect();
  const float overlap = std::min(g.right, r.right) - std::max(g.left, r.left);
  // Boxes that merely touch at an edge have overlap 0 and are turned away too.
  if (!(overlap > 0.0f)) return {false, 0};
  const auto last = group->children.empty() ? nullptr : GetLastLeafItem(group->children.back());
  const auto first = GetFirstLeafItem(candidate);
  if (!last || !first) return {true, 0};
  const float ratio = overlap / std::max(r.Width(), g.Width());
  if (ratio >= 0.7f) return {true, 0};
  float a = GetDominantFontSize(last);
  float b = GetDominantFontSize(first);
  float factor = 1.5f;
  // One missing font size replaces both by heights, so that a size is not compared with a height;
  // the looser factor allows for heights varying more.
  if (a <= kUnsetSize || b <= kUnsetSize) {
    a = GetItemBounds(last).Height();
    b = r.Height();
    factor = 2.0f;
  }
  if (a > b * factor || b > a * factor) return {true, -10};
  // A candidate 40 wide sharing 20 with a group 100 wide has ratio 0.2 and scores -1, or -10 above
  // if the sizes were 10 and 16.
  return {true, ratio < 0.25f ? -1 : 0};
}

RuleResult CGroupIntrusionRule::Evaluate(const std::shared_ptr<CAnalysisItem>& candidate,
                                         const std::shared_ptr<CItemGroup>& group) {
  const GroupingContext* context = GetContext();
  if (context == nullptr || !candidate || !group || group->children.empty()) return {false, 0};
  const CPdfiumRect c = candidate->GetRect();
  const CPdfiumRect g = group->GetBounds();
  CPdfiumRect u = g;
  u.Union(c);
  const CPdfiumRect l = GetItemBounds(GetFirstLeafItem(candidate));

  // Whether candidate and group are of a like size.
  float sa = 0.0f;
  float sb = 0.0f;
  float ratio = 0.0f;
  if (GetLeafFontSizes(group->children.back(), candidate, &sa, &sb) != 0.0f) {
    // The added 0.2 makes sizes alike from a ratio of 0.8 on: 10 and 12 give 1.03. The height
    // fallback below accepts 0.75.
    ratio = std::min(sa, sb) / std::max(sa, sb) + 0.2f;
  } else {
    sa = GetItemBounds(GetFirstLeafItem(group->children.back())).Height();
    sb = l.Height();
    const float larger = std::max(sa, sb);
    ratio = (larger > 0.0f ? std::min(sa, sb) / larger : 0.0f) + 0.25f;
  }
  const bool alike = ratio >= 1.0f;

  // Free items of the pass.
  for (const ItemNode* node = context->firstNode; node != nullptr; node = node->nextInContentOrder) {
    if (node->visited || !node->item || node->item == candidate) continue;
    const CPdfiumRect r = node->item->GetRect();
    const CPdfiumRect* near = Meet(r, c) ? &c : Meet(r, g) ? &g : nullptr;
    const float a1 = CoveredShare(r, near);
    const float a2 = CoveredShare(r, &u);
    // An item that covers no more of the union than of the box it touches does not reach into the
    // space between. Covering 10 % of the candidate and 12 % of the union counts as reaching in, 8
    // % of the union does not. An item touching neither box has share 0 to beat.
    if (a2 <= a1) continue;
    if (near == nullptr || !alike) return {false, 0};
    float s1 = 0.0f;
    float s2 = 0.0f;
    if (GetLeafFontSizes(candidate, node->item, &s1, &s2) == 0.0f) {
      s1 = l.Height();
      s2 = GetItemBounds(GetFirstLeafItem(node->item)).Height();
    }
    // Where candidate and group are alike, an item more than twice or less than half the
    // candidate's size is let pass.
    if (UnlikeSizes(s1, s2)) continue;
    return {false, 0};
  }

  // Item groups made earlier in the pass.
  if (context->output != nullptr) {
    for (const auto& other : *context->output) {
      if (!other || other == group) continue;
      const CPdfiumRect r = other->GetBounds();
      float t = 0.001f;
      bool sized = false;
      if (Meet(r, c) || Meet(r, g)) {
        // A group already touching one of the two may cover up to 15 % of the smaller box; one
        // clear of both is held to 0.1 %.
        t = 0.15f;
        sized = alike;
      }
      CPdfiumRect nu = u;
      nu.Normalize();
      CPdfiumRect nr = r;
      nr.Normalize();
      const float o = Area(Intersection(nu, nr));
      if (o <= t * std::min(Area(nu), Area(nr))) continue;
      if (!sized) return {false, 0};
      const CLineItem* first = AsLineItem(GetFirstLeafItem(candidate));
      // The -1 forces the height comparison below when the candidate's line has no usable size.
      float s = first != nullptr && first->textStyle.fontSize > kUnsetSize ? first->textStyle.fontSize : -1.0f;
      float m = GetGroupMeanFontSize(other);
      if (s <= 0.0f || m <= 0.0f) {
        s = l.Height();
        m = GetGroupMeanLineHeight(other);
      }
      if (UnlikeSizes(s, m)) continue;
      return {false, 0};
    }
  }
  return {true, 0};
}

}  // namespace textedit::analysis
