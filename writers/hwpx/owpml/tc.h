#pragma once

// hp:tc: a table cell, made detached from its row and appended when it is
// complete.

#include "writers/hwpx/owpml/element.h"
#include "writers/hwpx/owpml/sub_list.h"

namespace hwpx::owpml {

class CTc : public CElement {
 public:
  using CElement::CElement;
  CSubList AddSubList() const { return CSubList(AddElement("hp:subList")); }
  CElement AddCellAddr() const { return CElement(AddElement("hp:cellAddr")); }
  CElement AddCellSpan() const { return CElement(AddElement("hp:cellSpan")); }
  CElement AddCellSz() const { return CElement(AddElement("hp:cellSz")); }
  CElement AddCellMargin() const { return CElement(AddElement("hp:cellMargin")); }
};

}  // namespace hwpx::owpml
