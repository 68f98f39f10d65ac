#pragma once

// hp:tbl: a table in a run, with its size, placement, margins and rows.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/tr.h"

namespace hwpx::owpml {

class CTbl : public CElement {
 public:
  using CElement::CElement;
  // The table's fixed attributes, placement (hp:pos) and margins
  // (hp:outMargin, hp:inMargin).
  void SetDefault(int32_t id, int32_t borderFillId) const;
  // hp:sz with width and height in HWPUNIT.
  void AddSz(int32_t width, int32_t height) const;
  CTr AddTr() const { return CTr(AddElement("hp:tr")); }
};

}  // namespace hwpx::owpml
