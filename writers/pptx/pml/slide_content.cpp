/*
 * Builds what stands inside a slide, layout or master: the background, the shape tree, the shapes
 * in it and their property blocks. Control starts at the common slide data, whose adders find or
 * make the intermediate "p:bg" or "p:spTree" and return a handle on the new child, which in turn
 * adds its own children. Elements that occur once go through Add, which replaces an earlier one,
 * or GetOrAdd, which keeps it; repeatable ones go through Append. No order is enforced, so callers
 * must add children in schema order.
 */
#include "writers/pptx/pml/slide_content.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"

namespace pml {

using namespace dml::access;

// --- CCommonSlideData

void CCommonSlideData::SetName(std::wstring_view value) { SetAttributeW("name", value); }

// Call this before anything that touches the shape tree, because "p:bg" is placed where it is
// first made. A background holds either "p:bgPr" or "p:bgRef"; adding one does not remove the
// other, so callers pick one.
std::shared_ptr<CBackgroundProperties> CCommonSlideData::AddBgPr() {
  CXmlNode background = GetOrAddHandle(*this, "p:bg");
  return Add<CBackgroundProperties>(background, "p:bgPr");
}

std::shared_ptr<CBackgroundStyleReference> CCommonSlideData::AddBgRef(uint64_t styleIndex) {
  CXmlNode background = GetOrAddHandle(*this, "p:bg");
  // Wrapped by hand rather than through Add because the constructor takes the style index as an
  // extra argument. The true replaces an earlier reference, so a second call with another index
  // leaves just the later one.
  return Wrap<CBackgroundStyleReference>(GetDocument(), background.AddChild("p:bgRef", true),
                                         styleIndex);
}

// The tree is itself a group, so it takes the same two leading blocks as "p:grpSp": this one, then
// AddGrpSpPr, both before the first shape.
std::shared_ptr<CGroupShapeNonVisualProperties> CCommonSlideData::AddNvGrpSpPr() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Add<CGroupShapeNonVisualProperties>(tree, "p:nvGrpSpPr");
}

std::shared_ptr<CGroupShapeProperties> CCommonSlideData::AddGrpSpPr() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Add<CGroupShapeProperties>(tree, "p:grpSpPr");
}

// Each call gives a new shape, even straight after another. Later shapes are drawn over earlier
// ones, so call order is also stacking order across shapes, groups, frames, pictures and
// connectors.
std::shared_ptr<CShape> CCommonSlideData::AddSp() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Append<CShape>(tree, "p:sp");
}

std::shared_ptr<CGroupShape> CCommonSlideData::AddGrpSp() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Append<CGroupShape>(tree, "p:grpSp");
}

std::shared_ptr<CGraphicalObjectFrame> CCommonSlideData::AddGraphicFrame() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Append<CGraphicalObjectFrame>(tree, "p:graphicFrame");
}

std::shared_ptr<CPicture> CCommonSlideData::AddPic() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Append<CPicture>(tree, "p:pic");
}

std::shared_ptr<CConnector> CCommonSlideData::AddCxnSp() {
  CXmlNode tree = GetOrAddHandle(*this, "p:spTree");
  return Append<CConnector>(tree, "p:cxnSp");
}

// This list belongs to "p:cSld" itself, not to the tree, so add it once the tree exists; otherwise
// it would stand before the shapes.
std::shared_ptr<CExtensionList> CCommonSlideData::AddExtLst() {
  return Add<CExtensionList>(*this, "p:extLst");
}

// --- Background

std::shared_ptr<dml::CColorChoice> CBackgroundProperties::AddSolidFill() {
  return Add<dml::CColorChoice>(*this, "a:solidFill");
}

CBackgroundStyleReference::CBackgroundStyleReference(CXmlDocument* document,
                                                     XmlNodeRecord* node, uint64_t styleIndex)
    : CXmlNode(document, node) {
  // Only this constructor writes "idx"; the two-argument one wraps an existing reference and
  // leaves its index as it is.
  SetAttributeULong("idx", styleIndex);
}

std::shared_ptr<dml::CEnumValue> CBackgroundStyleReference::AddSchemeClr() {
  return Add<dml::CEnumValue>(*this, "a:schemeClr");
}

// --- Colour mapping

void CColorMapping::SetAccent1(dml::ColorSchemeIndex value) { SetEnum(*this, "accent1", value); }

// Each setter writes one attribute and none has a default, so a complete mapping takes all twelve
// calls, from the accents to the text colours.
void CColorMapping::SetAccent2(dml::ColorSchemeIndex value) { SetEnum(*this, "accent2", value); }

void CColorMapping::SetAccent3(dml::ColorSchemeIndex value) { SetEnum(*this, "accent3", value); }

void CColorMapping::SetAccent4(dml::ColorSchemeIndex value) { SetEnum(*this, "accent4", value); }

void CColorMapping::SetAccent5(dml::ColorSchemeIndex value) { SetEnum(*this, "accent5", value); }

void CColorMapping::SetAccent6(dml::ColorSchemeIndex value) { SetEnum(*this, "accent6", value); }

void CColorMapping::SetBg1(dml::ColorSchemeIndex value) { SetEnum(*this, "bg1", value); }

void CColorMapping::SetBg2(dml::ColorSchemeIndex value) { SetEnum(*this, "bg2", value); }

void CColorMapping::SetFolHlink(dml::ColorSchemeIndex value) { SetEnum(*this, "folHlink", value); }

void CColorMapping::SetHlink(dml::ColorSchemeIndex value) { SetEnum(*this, "hlink", value); }

void CColorMapping::SetTx1(dml::ColorSchemeIndex value) { SetEnum(*this, "tx1", value); }

void CColorMapping::SetTx2(dml::ColorSchemeIndex value) { SetEnum(*this, "tx2", value); }

CColorMappingOverride::CColorMappingOverride(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:clrMapOvr")) {}

// The element has no value of its own; its presence is what says that the master's mapping
// applies.
void CColorMappingOverride::SetMasterClrMapping(bool present) {
  SetFlagChild(*this, "a:masterClrMapping", present);
}

// An override holds either this mapping or the master flag, and adding the mapping does not clear
// the flag. Callers choose one of the two.
std::shared_ptr<CColorMapping> CColorMappingOverride::AddOverrideClrMapping() {
  return Add<CColorMapping>(*this, "a:overrideClrMapping");
}

// --- CShape

CShape::CShape(CXmlDocument* document) : CXmlNode(NewElement(document, "p:sp")) {}

std::shared_ptr<CShapeNonVisual> CShape::AddNvSpPr() {
  return Add<CShapeNonVisual>(*this, "p:nvSpPr");
}

// Replaces the block with an empty one, so geometry, fill and outline set before are lost, and
// handles on the old block no longer reach the shape. GetOrAddSpPr keeps them.
std::shared_ptr<dml::CShapeProperties> CShape::AddSpPr() {
  return Add<dml::CShapeProperties>(*this, "p:spPr");
}

std::shared_ptr<dml::CShapeProperties> CShape::GetOrAddSpPr() {
  return GetOrAdd<dml::CShapeProperties>(*this, "p:spPr");
}

std::shared_ptr<dml::CTextBody> CShape::AddTxBody() {
  return Add<dml::CTextBody>(*this, "p:txBody");
}

// When the body is missing it is made on the spot, so a style has to be added before the first
// call.
std::shared_ptr<dml::CTextBody> CShape::GetOrAddTxBody() {
  return GetOrAdd<dml::CTextBody>(*this, "p:txBody");
}

// Call this between AddSpPr and AddTxBody, since the style stands before the text.
std::shared_ptr<dml::CShapeStyle> CShape::AddStyle() {
  return Add<dml::CShapeStyle>(*this, "p:style");
}

// --- CPicture

CPicture::CPicture(CXmlDocument* document) : CXmlNode(NewElement(document, "p:pic")) {}

std::shared_ptr<dml::CBlipFillProperties> CPicture::AddBlipFill() {
  return Add<dml::CBlipFillProperties>(*this, "p:blipFill");
}

// Suits changes to a picture's existing fill, such as its image reference or crop, which
// AddBlipFill would discard.
std::shared_ptr<dml::CBlipFillProperties> CPicture::GetOrAddBlipFill() {
  return GetOrAdd<dml::CBlipFillProperties>(*this, "p:blipFill");
}

// Although it follows the fill here, this block has to be the first child of the picture.
std::shared_ptr<CPictureNonVisual> CPicture::AddNvPicPr() {
  return Add<CPictureNonVisual>(*this, "p:nvPicPr");
}

std::shared_ptr<dml::CShapeProperties> CPicture::AddSpPr() {
  return Add<dml::CShapeProperties>(*this, "p:spPr");
}

std::shared_ptr<dml::CShapeProperties> CPicture::GetOrAddSpPr() {
  return GetOrAdd<dml::CShapeProperties>(*this, "p:spPr");
}

std::shared_ptr<dml::CShapeStyle> CPicture::AddStyle() {
  return Add<dml::CShapeStyle>(*this, "p:style");
}

// --- Groups

CGroupShape::CGroupShape(CXmlDocument* document) : CXmlNode(NewElement(document, "p:grpSp")) {}

std::shared_ptr<CGroupShapeProperties> CGroupShape::AddGrpSpPr() {
  return Add<CGroupShapeProperties>(*this, "p:grpSpPr");
}

std::shared_ptr<CGroupShapeNonVisualProperties> CGroupShape::AddNvGrpSpPr() {
  return Add<CGroupShapeNonVisualProperties>(*this, "p:nvGrpSpPr");
}

// Appended to the group itself, with no intermediate tree as in the common slide data, so the
// group's two property blocks must already be there.
std::shared_ptr<CPicture> CGroupShape::AddPic() { return Append<CPicture>(*this, "p:pic"); }

std::shared_ptr<CShape> CGroupShape::AddSp() { return Append<CShape>(*this, "p:sp"); }

CGroupShapeProperties::CGroupShapeProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:grpSpPr")) {}

// The text is passed on without a check against the schema's list of modes, so the caller supplies
// a valid name such as "auto" or "gray".
void CGroupShapeProperties::SetBwMode(std::string_view value) {
  SetAttributeString("bwMode", value);
}

std::shared_ptr<dml::CTransform2D> CGroupShapeProperties::AddXfrm() {
  return Add<dml::CTransform2D>(*this, "a:xfrm");
}

// --- Graphic frames and connectors

CGraphicalObjectFrame::CGraphicalObjectFrame(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:graphicFrame")) {}

// Appends rather than replaces, though a frame holds one graphic. Look with FindGraphic first when
// the frame may already have one.
std::shared_ptr<dml::CGraphicalObject> CGraphicalObjectFrame::AddGraphic() {
  return Append<dml::CGraphicalObject>(*this, "a:graphic");
}

std::shared_ptr<dml::CGraphicalObject> CGraphicalObjectFrame::FindGraphic() const {
  return Find<dml::CGraphicalObject>(*this, "a:graphic");
}

std::shared_ptr<CGraphicalObjectFrameNonVisual> CGraphicalObjectFrame::AddNvGraphicFramePr() {
  return Add<CGraphicalObjectFrameNonVisual>(*this, "p:nvGraphicFramePr");
}

// A frame's transform carries the "p" prefix, where a group's is "a:xfrm"; the same class serves
// both, so only the element name differs. Using the other name here would give a frame without a
// position.
std::shared_ptr<dml::CTransform2D> CGraphicalObjectFrame::AddXfrm() {
  return Add<dml::CTransform2D>(*this, "p:xfrm");
}

// Only looks and never makes the element, so a const frame can be read without being changed.
std::shared_ptr<dml::CTransform2D> CGraphicalObjectFrame::FindXfrm() const {
  return Find<dml::CTransform2D>(*this, "p:xfrm");
}

CConnector::CConnector(CXmlDocument* document) : CXmlNode(NewElement(document, "p:cxnSp")) {}

// Goes last, after the non-visual block, shape properties and style.
std::shared_ptr<CExtensionList> CConnector::AddExtLst() {
  return Add<CExtensionList>(*this, "p:extLst");
}

std::shared_ptr<CConnectorNonVisual> CConnector::AddNvCxnSpPr() {
  return Add<CConnectorNonVisual>(*this, "p:nvCxnSpPr");
}

std::shared_ptr<dml::CShapeProperties> CConnector::AddSpPr() {
  return Add<dml::CShapeProperties>(*this, "p:spPr");
}

std::shared_ptr<dml::CShapeStyle> CConnector::AddStyle() {
  return Add<dml::CShapeStyle>(*this, "p:style");
}

// --- Extension lists

CExtensionList::CExtensionList(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:extLst")) {}

void CExtensionList::SetMod(bool value) { SetAttributeDigit("mod", value); }

// The false keeps the extensions already in the list; setting two in turn leaves both, in that
// order.
void CExtensionList::SetExt(const std::shared_ptr<CExtension>& extension) {
  Attach(*this, extension, false);
}

// The old entries are removed before the first new one is attached, so the list ends up with just
// the given ones. An empty vector therefore clears the list.
void CExtensionList::SetExts(const std::vector<std::shared_ptr<CExtension>>& extensions) {
  RemoveChildren("p:ext");
  for (const auto& extension : extensions) Attach(*this, extension, false);
}

// The vector is a snapshot: extensions added later do not appear in it, while edits through its
// handles reach the tree.
std::vector<std::shared_ptr<CExtension>> CExtensionList::GetExts() const {
  return List<CExtension>(*this, "p:ext");
}

std::shared_ptr<CExtension> CExtensionList::AddExt() { return Append<CExtension>(*this, "p:ext"); }

CExtension::CExtension(CXmlDocument* document) : CXmlNode(NewElement(document, "p:ext")) {}

// Readers recognise an extension by this identifier and can skip those they do not know, so set it
// on each one made with AddExt.
void CExtension::SetUri(std::string_view value) { SetAttributeString("uri", value); }

}  // namespace pml
