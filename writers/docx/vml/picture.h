#pragma once

// wml::CPicture: w:pict, the holder through which a floating object of a
// page reaches the document; it hands out the VML shape type, shape and
// group inside it, each unique, in the order of the calls.

#include <memory>

#include "writers/docx/wml/element.h"

namespace vml {
class CGroup;
class CShape;
}  // namespace vml

namespace wml {

class CPicture : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:pict.
  explicit CPicture(CXmlDocument* document) : CElement(document, "w:pict") {}

  // v:shapetype, handed out as a shape.
  std::shared_ptr<vml::CShape> AddShapetype();
  std::shared_ptr<vml::CShape> GetShapetype() const;
  void SetShapetype(const std::shared_ptr<vml::CShape>& shapetype);
  std::shared_ptr<vml::CShape> AddShape();
  std::shared_ptr<vml::CShape> GetShape() const;
  void SetShape(const std::shared_ptr<vml::CShape>& shape);
  std::shared_ptr<vml::CGroup> AddGroup();
  std::shared_ptr<vml::CGroup> GetGroup() const;
};

}  // namespace wml
