#pragma once

// hh:borderFills: the header's borders and backgrounds.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CBorderFills : public CElement {
 public:
  using CElement::CElement;
  // Border fills 1 (no sides) and 2 (no sides, white brush).
  void AddDefaults() const;
  // Appends a border fill with the given id: sides "SOLID" or "NONE",
  // 0.1 mm black, a solid diagonal, and with `brush` the white fill brush.
  void AddBorderFill(int32_t id, bool solidSides, bool brush) const;
};

}  // namespace hwpx::owpml
