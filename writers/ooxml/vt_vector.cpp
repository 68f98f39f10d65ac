#include "writers/ooxml/vt_vector.h"

#include <string>

CVtVector::CVtVector(CXmlDocument* document, uint32_t baseType)
    : CVtVariant(document, kVtVector, {}), baseType_(baseType) {
  WriteBaseType();
}

CVtVector::CVtVector(CXmlDocument* document, XmlNodeRecord* node)
    : CVtVariant(document, node),
      baseType_(VtTypeFromName("vt:" + GetAttribute("baseType"))) {}

void CVtVector::Append(const std::shared_ptr<CVtVariant>& member) {
  if (!member || member->GetType() != baseType_) return;
  AppendChildNode(member, false);
}

void CVtVector::WriteBaseType() { SetAttributeString("baseType", VtTypeName(baseType_)); }
