#pragma once

// CStoredBounds<Interface>: the first four slots of a placed writer
// element (ILayoutItem, or a group's) for an element that keeps its
// rectangle but has no stacking order of its own: GetBounds answers what
// SetBounds stored last (an empty rectangle until then), GetZOrder answers
// 0 and SetZOrder is ignored. CStoredPlacement keeps the order as well.

#include <cstdint>

#include "layout/export/layout_target.h"

template <class Interface>
class CStoredBounds : public Interface {
 public:
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}

 protected:
  LayoutRect bounds_;
};
