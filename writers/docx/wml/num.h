#pragma once

// wml::CNum: w:num, a numbering instance that paragraphs name by its id
// (w:numId) and that names its list definition.

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace wml {

class CNum : public CElement {
 public:
  CNum(CXmlDocument* document, XmlNodeRecord* node, int32_t id);
  // A new, unattached w:num.
  CNum(CXmlDocument* document, int32_t id);

  int32_t GetId() const { return id_; }
  // w:abstractNumId, unique, with w:val.
  void AddAbstractNumId(int32_t id);

 private:
  int32_t id_;
};

}  // namespace wml
