#pragma once

// hp:p: a paragraph of the section or of a cell's sub-list.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/run.h"

namespace hwpx::owpml {

class CP : public CElement {
 public:
  using CElement::CElement;
  void SetId(int32_t id) const { SetInt("id", id); }
  void SetParaPrIDRef(int32_t id) const { SetInt("paraPrIDRef", id); }
  CRun AddRun() const { return CRun(AddElement("hp:run")); }
};

}  // namespace hwpx::owpml
