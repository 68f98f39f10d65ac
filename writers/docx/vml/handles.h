#pragma once

// vml::CHandles (v:handles) and its repeated vml::CHandle (v:h): the
// adjustment handles of a shape.

#include <memory>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace vml {

class CHandle : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:h.
  explicit CHandle(CXmlDocument* document) : CElement(document, "v:h") {}

  // Flags, "true" or "false".
  void SetInvx(bool on);
  void SetInvy(bool on);
  void SetSwitch(bool on);
  // Texts, written unchanged.
  void SetMap(std::string_view value);
  void SetPolar(std::string_view value);
  void SetPosition(std::string_view value);
  void SetRadiusrange(std::string_view value);
  void SetXrange(std::string_view value);
  void SetYrange(std::string_view value);
};

class CHandles : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:handles.
  explicit CHandles(CXmlDocument* document) : CElement(document, "v:handles") {}

  // A new v:h after the earlier ones.
  std::shared_ptr<CHandle> AddH();
  void AppendH(const std::shared_ptr<CHandle>& handle);
};

}  // namespace vml
