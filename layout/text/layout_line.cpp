/*
 * Merges one text line into another, moving the words through the base class and copying the
 * sequence numbers.
 */
#include "layout/text/layout_line.h"

CLayoutLine::~CLayoutLine() = default;

void CLayoutLine::Absorb(CLayoutNode& other) {
  if (other.kind != kLayoutLine || &other == this) return;
  auto* line = dynamic_cast<CLayoutLine*>(&other);
  CLayoutGroup::Absorb(other);
  if (line) values.insert(values.end(), line->values.begin(), line->values.end());
}
