/*
 * Rebuilds the properties child of a math paragraph from scratch, so a second justification
 * replaces the whole earlier m:oMathParaPr.
 */
#include "writers/docx/wml/math.h"

#include "writers/docx/wml/enumerations.h"

namespace wml {

void COMathPara::SetJustification(uint32_t justification) {
  CElement properties(GetDocument(), AddChildInOrder("m:oMathParaPr", true));
  CXmlNode jc(GetDocument(), properties.AddChildInOrder("m:jc", true));
  jc.SetAttributeString("m:val", MathJcName(justification));
}

}  // namespace wml
