#pragma once

#include <cstdint>
#include <memory>

#include "writers/ooxml/vt_variant.h"

// A vt:vector element whose members must all have its base type. It keeps
// no list of its members, only their elements as children, and writes no
// "size": its user sets that and appends the vector to its parent.
class CVtVector : public CVtVariant {
 public:
  // A new vt:vector carrying "baseType" (the base type's name, "null" past
  // the table).
  CVtVector(CXmlDocument* document, uint32_t baseType);
  // A handle on an existing vt:vector, its base type read from "baseType".
  CVtVector(CXmlDocument* document, XmlNodeRecord* node);

  uint32_t GetBaseType() const { return baseType_; }
  // Appends the member's element last when the pointer holds a variant of
  // the base type; anything else is dropped.
  void Append(const std::shared_ptr<CVtVariant>& member);
  // Sets "baseType" to the base type's name, replacing an earlier one.
  void WriteBaseType();

 private:
  uint32_t baseType_;
};
