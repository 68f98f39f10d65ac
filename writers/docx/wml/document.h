#pragma once

// wml::CDocument: the w:document root of the main document part, with the
// namespace declarations of every vocabulary a Word document may use.

#include <memory>

#include "writers/docx/wml/element.h"

namespace wml {

class CBody;

class CDocument : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:document carrying the 29 namespace declarations,
  // mc:Ignorable "w14 w15 w16se w16cid wp14" and xml:space "preserve", in
  // this order.
  explicit CDocument(CXmlDocument* document);

  // w:body, unique.
  std::shared_ptr<CBody> AddBody();
  std::shared_ptr<CBody> GetBody() const;
  void SetBody(const std::shared_ptr<CBody>& body);
};

}  // namespace wml
