#pragma once

// hp:subList: the paragraphs of a table cell.

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CP;

class CSubList : public CElement {
 public:
  using CElement::CElement;
  // A new last hp:p.
  CP AddP() const;
};

}  // namespace hwpx::owpml
