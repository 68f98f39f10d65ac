/*
 * Appends equations in call order, which matters because VML refers to them by position (@0 is the
 * first).
 */
#include "writers/docx/vml/formulas.h"

namespace vml {

void CFormulas::AddF(std::string_view equation) {
  CXmlNode(GetDocument(), AddChildInOrder("v:f", false)).SetAttributeString("eqn", equation);
}

}  // namespace vml
