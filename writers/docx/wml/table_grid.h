#pragma once

// wml::CTableGrid: w:tblGrid, the column widths of a table in twentieths of
// a point.

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace wml {

class CTableGrid : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:tblGrid.
  explicit CTableGrid(CXmlDocument* document) : CElement(document, "w:tblGrid") {}

  // A new w:gridCol with w:w, after the columns present.
  void AddGridCol(int32_t width);
};

}  // namespace wml
