#pragma once

// The non-visual drawing properties shared by every drawing object: its
// identifier, name, description and hidden state, and the text-box flag of
// a shape.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace dml {

class COfficeArtExtensionList;

// "wp:docPr", "pic:cNvPr", "p:cNvPr", "xdr:cNvPr" and the like.
class CNonVisualDrawingProps : public CXmlNode {
 public:
  CNonVisualDrawingProps(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  // Wraps, then writes "id" and "name" in that order.
  CNonVisualDrawingProps(CXmlDocument* document, XmlNodeRecord* node, uint64_t id,
                         std::wstring_view name);
  CNonVisualDrawingProps(CXmlDocument* document, std::string_view elementName);

  void SetId(uint64_t value);
  void SetName(std::wstring_view value);
  void SetDescr(std::wstring_view value);
  // "true" or "false".
  void SetHidden(bool value);
  std::shared_ptr<COfficeArtExtensionList> AddExtLst();
};

// "wps:cNvSpPr", "xdr:cNvSpPr" and other non-visual shape properties.
class CNonVisualDrawingShapeProps : public CXmlNode {
 public:
  CNonVisualDrawingShapeProps(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNonVisualDrawingShapeProps(CXmlDocument* document);

  // "1" or "0".
  void SetTxBox(bool value);

 protected:
  // Wraps `node`, made under another element name.
  explicit CNonVisualDrawingShapeProps(const CXmlNode& node) : CXmlNode(node) {}
};

}  // namespace dml
