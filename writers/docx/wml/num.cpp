/*
 * Sets up a numbering instance: the id goes into both wrapper and element, and a second definition
 * reference replaces the first.
 */
#include "writers/docx/wml/num.h"

namespace wml {

CNum::CNum(CXmlDocument* document, XmlNodeRecord* node, int32_t id)
    : CElement(document, node), id_(id) {
  SetAttributeInt("w:numId", id);
}

CNum::CNum(CXmlDocument* document, int32_t id) : CElement(document, "w:num"), id_(id) {
  SetAttributeInt("w:numId", id);
}

void CNum::AddAbstractNumId(int32_t id) { AddDecimalValue("w:abstractNumId", id); }

}  // namespace wml
