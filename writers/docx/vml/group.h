#pragma once

// vml::CGroup: v:group, a group of shapes in a coordinate space of its
// own. Its members are added by their own objects and keep call order.

#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace vml {

class CShape;

class CGroup : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:group.
  explicit CGroup(CXmlDocument* document) : CElement(document, "v:group") {}

  void SetId(const std::wstring& id);
  void SetCoordorigin(std::string_view origin);
  void SetCoordsize(std::string_view size);
  void SetStyle(std::string_view style);
  // A new v:shapetype or v:shape after the group's members.
  std::shared_ptr<CShape> AddShapetype();
  std::shared_ptr<CShape> AddShape();
};

}  // namespace vml
