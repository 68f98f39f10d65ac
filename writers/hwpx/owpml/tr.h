#pragma once

// hp:tr: a table row.

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/tc.h"

namespace hwpx::owpml {

class CTr : public CElement {
 public:
  using CElement::CElement;
  // A new hp:tc in the row's document, not yet in the tree.
  CTc NewTc() const;
  // Appends the cell as the row's last child.
  void AppendTc(const CTc& cell) const;
};

}  // namespace hwpx::owpml
