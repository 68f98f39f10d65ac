#pragma once

// The extension list of DrawingML and PresentationML elements.

#include <memory>
#include <string_view>
#include <vector>

#include "writers/ooxml/xml_node.h"

namespace dml {

class COfficeArtExtension;

// "a:extLst" (or "p:extLst" where a PresentationML element hands it out):
// "a:ext" children in call order.
class COfficeArtExtensionList : public CXmlNode {
 public:
  COfficeArtExtensionList(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit COfficeArtExtensionList(CXmlDocument* document);

  // A further "a:ext".
  std::shared_ptr<COfficeArtExtension> AddExt();
  // Appends a detached extension after the existing ones.
  void AppendExt(const std::shared_ptr<COfficeArtExtension>& extension);
  // Removes every "a:ext", then appends the listed extensions in order.
  void SetExts(const std::vector<std::shared_ptr<COfficeArtExtension>>& extensions);
  std::vector<std::shared_ptr<COfficeArtExtension>> GetExts() const;
};

// "a:ext": one extension, named by its "uri"; its content is added through
// the plain node operations.
class COfficeArtExtension : public CXmlNode {
 public:
  COfficeArtExtension(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit COfficeArtExtension(CXmlDocument* document);

  void SetUri(std::string_view value);
};

}  // namespace dml
