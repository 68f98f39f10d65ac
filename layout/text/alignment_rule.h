#pragma once

// CAlignmentRule: whether two nodes line up on an edge or their centres,
// within a tolerance of a number of average character widths.

#include <cstdint>

class CLayoutNode;

class CAlignmentRule {
 public:
  // Modes.
  static constexpr uint32_t kLeftEdges = 1;
  static constexpr uint32_t kRightEdges = 2;
  static constexpr uint32_t kCentres = 3;

  CAlignmentRule(float toleranceFactor, uint32_t ruleMode) : factor(toleranceFactor), mode(ruleMode) {}
  virtual ~CAlignmentRule() = default;

  // With tolerance = factor x (cw(a) + cw(b)) / 2 (cw the nodes' average
  // character widths): |a.left - b.left|, |a.right - b.right| or the
  // distance of the centres is below it, by mode; false for another mode.
  virtual bool Evaluate(const CLayoutNode& a, const CLayoutNode& b) const;

  float factor;
  uint32_t mode;
};
