#pragma once

// The word-processing shape "wps:wsp" of a DrawingML drawing in a
// word-processing document: its non-visual properties, shape properties,
// style, text box content and body properties. Children are appended in
// call order; the schema order is cNvSpPr, spPr, style, txbx, bodyPr.

#include <memory>

#include "writers/ooxml/xml_node.h"

namespace wml {
class CTxbxContent;
}  // namespace wml

namespace dml {

class CNonVisualDrawingShapeProps;
class CShapeProperties;
class CShapeStyle;
class CTextBodyProperties;

class CWordprocessingShape : public CXmlNode {
 public:
  CWordprocessingShape(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CWordprocessingShape(CXmlDocument* document);

  void SetCNvSpPr(const std::shared_ptr<CNonVisualDrawingShapeProps>& properties);
  std::shared_ptr<CNonVisualDrawingShapeProps> FindCNvSpPr() const;
  std::shared_ptr<CNonVisualDrawingShapeProps> AddCNvSpPr();
  void SetSpPr(const std::shared_ptr<CShapeProperties>& properties);
  std::shared_ptr<CShapeProperties> FindSpPr() const;
  std::shared_ptr<CShapeProperties> AddSpPr();
  void SetStyle(const std::shared_ptr<CShapeStyle>& style);
  std::shared_ptr<CShapeStyle> FindStyle() const;
  std::shared_ptr<CShapeStyle> AddStyle();
  void SetBodyPr(const std::shared_ptr<CTextBodyProperties>& properties);
  std::shared_ptr<CTextBodyProperties> FindBodyPr() const;
  std::shared_ptr<CTextBodyProperties> AddBodyPr();
  // The "w:txbxContent" inside "wps:txbx" (made on first use by the set and
  // add forms).
  void SetTxbxContent(const std::shared_ptr<wml::CTxbxContent>& content);
  std::shared_ptr<wml::CTxbxContent> FindTxbxContent() const;
  std::shared_ptr<wml::CTxbxContent> AddTxbxContent();
};

}  // namespace dml
