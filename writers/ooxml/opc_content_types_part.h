#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/opc_part.h"
#include "writers/ooxml/xml_node.h"

// [Content_Types].xml: the content type of every part, by extension
// (Default) or by part name (Override). Nothing looks for an existing
// entry: adding one twice writes two elements.
class COpcContentTypesPart : public COpcPart {
 public:
  // The root "Types" with the defaults for "rels" and "xml", in this order.
  COpcContentTypesPart();

  void AddDefault(std::string_view extension, std::string_view contentType);
  void AddOverride(std::string_view partName, std::string_view contentType);
  // Overrides for a full part name such as /docProps/core.xml.
  void AddCorePropertiesOverride(const std::wstring& partName);
  void AddExtendedPropertiesOverride(const std::wstring& partName);
  void AddThemeOverride(const std::wstring& partName);
  void AddDrsShapeOverride(const std::wstring& partName);
  void AddDrsDownRevOverride(const std::wstring& partName);
  // Removes every Override.
  void RemoveOverrides();

  std::shared_ptr<CXmlNode> GetRoot() const { return root_; }

 private:
  std::shared_ptr<CXmlNode> root_;
};
