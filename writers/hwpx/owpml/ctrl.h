#pragma once

// hp:ctrl: the inline control of the first run, holding the section's one
// column definition (hp:colPr).

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CCtrl : public CElement {
 public:
  using CElement::CElement;
  // Appends hp:colPr and returns it.
  CElement AddColPr() const { return CElement(AddElement("hp:colPr")); }
};

}  // namespace hwpx::owpml
