/*
 * Gives typed access to the children of one shape element. The methods come in threes: the set
 * form attaches an element built elsewhere, the find form looks one up without making it, and the
 * add form makes a new one and returns its wrapper. The text box content sits one level deeper
 * than the others, inside a box element.
 */
#include "writers/wml_dml/wordprocessing_shape.h"

#include "writers/docx/wml/txbx_content.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_properties.h"

namespace dml {

using namespace access;

CWordprocessingShape::CWordprocessingShape(CXmlDocument* document)
    : CXmlNode(NewElement(document, "wsp")) {}

void CWordprocessingShape::SetCNvSpPr(
    const std::shared_ptr<CNonVisualDrawingShapeProps>& properties) {
  Attach(*this, properties, true);
}

std::shared_ptr<CNonVisualDrawingShapeProps> CWordprocessingShape::FindCNvSpPr() const {
  return Find<CNonVisualDrawingShapeProps>(*this, "wps:cNvSpPr");
}

std::shared_ptr<CNonVisualDrawingShapeProps> CWordprocessingShape::AddCNvSpPr() {
  return Add<CNonVisualDrawingShapeProps>(*this, "wps:cNvSpPr");
}

// Replacing removes the old child and appends the new one, so setting the properties again after
// the style puts "wps:spPr" behind "wps:style".
void CWordprocessingShape::SetSpPr(const std::shared_ptr<CShapeProperties>& properties) {
  Attach(*this, properties, true);
}

std::shared_ptr<CShapeProperties> CWordprocessingShape::FindSpPr() const {
  return Find<CShapeProperties>(*this, "wps:spPr");
}

std::shared_ptr<CShapeProperties> CWordprocessingShape::AddSpPr() {
  return Add<CShapeProperties>(*this, "wps:spPr");
}

void CWordprocessingShape::SetStyle(const std::shared_ptr<CShapeStyle>& style) {
  Attach(*this, style, true);
}

std::shared_ptr<CShapeStyle> CWordprocessingShape::FindStyle() const {
  return Find<CShapeStyle>(*this, "wps:style");
}

std::shared_ptr<CShapeStyle> CWordprocessingShape::AddStyle() {
  return Add<CShapeStyle>(*this, "wps:style");
}

// The schema wants this child last, so call it after the text box content is in place; a box made
// later lands behind it.
void CWordprocessingShape::SetBodyPr(const std::shared_ptr<CTextBodyProperties>& properties) {
  Attach(*this, properties, true);
}

std::shared_ptr<CTextBodyProperties> CWordprocessingShape::FindBodyPr() const {
  return Find<CTextBodyProperties>(*this, "wps:bodyPr");
}

std::shared_ptr<CTextBodyProperties> CWordprocessingShape::AddBodyPr() {
  return Add<CTextBodyProperties>(*this, "wps:bodyPr");
}

void CWordprocessingShape::SetTxbxContent(const std::shared_ptr<wml::CTxbxContent>& content) {
  // The box is made before the content is attached, and a box already there is used again.
  CXmlNode box = GetOrAddHandle(*this, "wps:txbx");
  Attach(box, content, true);
}

std::shared_ptr<wml::CTxbxContent> CWordprocessingShape::FindTxbxContent() const {
  // Searches through the box handle, without making a missing box.
  return Find<wml::CTxbxContent>(FindHandle(*this, "wps:txbx"), "w:txbxContent");
}

std::shared_ptr<wml::CTxbxContent> CWordprocessingShape::AddTxbxContent() {
  CXmlNode box = GetOrAddHandle(*this, "wps:txbx");
  return Add<wml::CTxbxContent>(box, "w:txbxContent");
}

}  // namespace dml
