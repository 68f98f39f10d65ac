/*
 * Compares one horizontal coordinate of two node boxes, picked by the mode, against a tolerance
 * that grows with their character widths.
 */
#include "layout/text/alignment_rule.h"

#include <cmath>

#include "layout/text/layout_node.h"

bool CAlignmentRule::Evaluate(const CLayoutNode& a, const CLayoutNode& b) const {
  // Factor 0.5 with widths 10 and 12 gives 5.5. The comparisons are strict, so a zero tolerance
  // rejects even equal edges.
  const float tolerance = factor * (a.GetCharWidth() + b.GetCharWidth()) * 0.5f;
  const CPdfiumRect ra = a.GetRect();
  const CPdfiumRect rb = b.GetRect();
  switch (mode) {
    case kLeftEdges:
      return std::fabs(ra.left - rb.left) < tolerance;
    case kRightEdges:
      return std::fabs(ra.right - rb.right) < tolerance;
    case kCentres:
      return std::fabs((ra.left + ra.right) * 0.5f - (rb.left + rb.right) * 0.5f) < tolerance;
    default:
      return false;
  }
}
