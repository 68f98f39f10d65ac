#pragma once

// ILayoutItem: the first four slots every placed writer element shares:
// its rectangle and its stacking order. Interfaces derived from it declare
// their own destructor last, so that their slots follow these four in
// declaration order.

#include <cstdint>

#include "layout/export/layout_target.h"

class ILayoutItem {
 public:
  // Slot 0: the element's rectangle in writer units.
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slot 1: what SetBounds set last (or the writer's own rectangle).
  virtual LayoutRect GetBounds() = 0;
  // Slots 2, 3: the stacking order; lower values are drawn first and may
  // be negative.
  virtual int32_t GetZOrder() = 0;
  virtual void SetZOrder(int32_t zOrder) = 0;

 protected:
  ~ILayoutItem() = default;
};
