#pragma once

// CLayoutLine: one text line of the layout tree; its children are the
// leaves of its words. It carries the line's sequence numbers (the numbers
// its words were begun with) and the no-merge flag of a dot-leader line.

#include <cstdint>
#include <vector>

#include "layout/text/layout_group.h"

class CLayoutLine : public CLayoutGroup {
 public:
  CLayoutLine() : CLayoutGroup(kLayoutLine) {}
  ~CLayoutLine() override;

  // Only for another line: its leaves move here (as CLayoutGroup::Absorb)
  // and its sequence numbers are appended (it keeps them too). Nothing for
  // any other node.
  void Absorb(CLayoutNode& other) override;

  // Set on a line that carries a dot leader: it stays a paragraph of its
  // own.
  bool noMerge = false;
  std::vector<int32_t> values;
};
