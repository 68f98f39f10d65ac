#include "writers/docx/wml/table_grid.h"

namespace wml {

void CTableGrid::AddGridCol(int32_t width) {
  CXmlNode(GetDocument(), AddChildInOrder("w:gridCol", false)).SetAttributeInt("w:w", width);
}

}  // namespace wml
