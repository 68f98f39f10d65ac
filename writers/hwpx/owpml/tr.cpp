/*
 * Creates a cell detached in the row's document, then links it as a child; invalid cells are
 * ignored.
 */
#include "writers/hwpx/owpml/tr.h"

namespace hwpx::owpml {

CTc CTr::NewTc() const {
  if (!IsValid()) return CTc();
  return CTc(CXmlNode::NewElementCopy(GetNode().GetDocument(), "hp:tc"));
}

void CTr::AppendTc(const CTc& cell) const {
  if (!cell.IsValid()) return;
  CXmlNode row = GetNode();
  row.AppendChild(cell.GetNode().GetNode());
}

}  // namespace hwpx::owpml
