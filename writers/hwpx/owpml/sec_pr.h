#pragma once

// hp:secPr: the section's fixed settings (text direction, grid, start
// numbers, visibility, line numbers, a Letter page with its margins, note
// layout and the three page border fills).

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CSecPr : public CElement {
 public:
  using CElement::CElement;
  // Writes the attributes and the ten children of the fixed section.
  void SetDefault() const;
};

}  // namespace hwpx::owpml
