#pragma once

// hh:tabProperties: the header's tab definitions.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CTabProperties : public CElement {
 public:
  using CElement::CElement;
  // Definitions 0 (no item) and 1 (one left tab at 0).
  void AddDefaults() const;
  // Appends definition `id`, with `withItem` one left tab at 0.
  void AddTabPr(int32_t id, bool withItem) const;
};

}  // namespace hwpx::owpml
