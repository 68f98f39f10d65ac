#pragma once

// wml::CNumbering: the w:numbering root of the numbering part. Abstract
// numberings get the ids 0, 1, 2, ... and numbering instances 1, 2, 3, ...
// in order of creation, and every w:abstractNum stands before every w:num.

#include <memory>

#include "writers/docx/wml/element.h"

namespace wml {

class CAbstractNum;
class CNum;

class CNumbering : public CElement {
 public:
  // Both write the nine namespace declarations (no mc:Ignorable).
  CNumbering(CXmlDocument* document, XmlNodeRecord* node);
  // A new, unattached w:numbering.
  explicit CNumbering(CXmlDocument* document);

  // A new w:abstractNum whose id is the number of those already present.
  std::shared_ptr<CAbstractNum> AddAbstractNum();
  // A new w:num whose id is the number of those already present plus 1.
  std::shared_ptr<CNum> AddNum();

 private:
  void WriteNamespaces();
};

}  // namespace wml
