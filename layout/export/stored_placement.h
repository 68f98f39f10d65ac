#pragma once

// CStoredPlacement<Interface>: the first four slots of a placed writer
// element (ILayoutItem, or a group's) kept by the element itself: the
// getters answer what the setters stored last, an empty rectangle and
// order 0 until then. An element that also writes its rectangle or order
// into its document overrides that setter and keeps the value in the
// members.

#include <cstdint>

#include "layout/export/stored_bounds.h"

template <class Interface>
class CStoredPlacement : public CStoredBounds<Interface> {
 public:
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }

 protected:
  int32_t zOrder_ = 0;
};
