/*
 * Compares the left edges, right edges and centres of two boxes and names the strongest agreement
 * within a tolerance. For items, the tolerance grows with their size, so larger text may be
 * further off and still count as aligned.
 */
#include "textedit/analysis/edge_alignment_probe.h"

#include <cmath>

#include "textedit/analysis/item_measures.h"

namespace textedit::analysis {

bool IsLeftAligned(const EdgeAlignmentProbe& p) { return std::fabs(p.second.left - p.first.left) < p.tolerance; }
bool IsRightAligned(const EdgeAlignmentProbe& p) { return std::fabs(p.second.right - p.first.right) < p.tolerance; }

bool IsCentreAligned(const EdgeAlignmentProbe& p) {
  const float second = (p.second.left + p.second.right) * 0.5f;
  const float first = (p.first.left + p.first.right) * 0.5f;
  return std::fabs(second - first) < p.tolerance;
}

bool AreBothEdgesAligned(const EdgeAlignmentProbe& p) { return IsRightAligned(p) && IsLeftAligned(p); }

int32_t ClassifyEdgeAlignment(const EdgeAlignmentProbe& p) {
  const bool left = IsLeftAligned(p);
  const bool right = IsRightAligned(p);
  // Both edges are tested first, since either single test would also match such a pair and hide
  // the stronger result.
  if (left && right) return kBothEdgesAligned;
  if (left) return kLeftAligned;
  if (right) return kRightAligned;
  // Centres matter only when neither edge agrees. With a tolerance of 5, boxes from 0 to 100 and
  // from 20 to 80 miss both edges by 20 but share the centre 50.
  return IsCentreAligned(p) ? kCentreAligned : kNotAligned;
}

EdgeAlignmentProbe MakeAlignmentProbe(float factor, const std::shared_ptr<CAnalysisItem>& a,
                                      const std::shared_ptr<CAnalysisItem>& b) {
  EdgeAlignmentProbe probe;
  // Sizes 10 and 12 with a factor of 0.5 give a tolerance of 5.5.
  probe.tolerance = (GetItemSize(a) + GetItemSize(b)) * factor * 0.5f;
  // The boxes go in swapped, b before a. The tests use absolute differences, so the resulting
  // class does not depend on this order.
  probe.first = GetItemBounds(b);
  probe.second = GetItemBounds(a);
  return probe;
}

int32_t ClassifyItemAlignment(float factor, const std::shared_ptr<CAnalysisItem>& a,
                              const std::shared_ptr<CAnalysisItem>& b) {
  return ClassifyEdgeAlignment(MakeAlignmentProbe(factor, a, b));
}

}  // namespace textedit::analysis
