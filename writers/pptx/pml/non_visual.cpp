/*
 * Builds the non-visual blocks of slide objects: identity, kind-specific properties and locks, and
 * application properties such as the placeholder. Each kind of object has a block class whose Add
 * methods make the typed children, and those children offer the setters. Some class names here
 * also exist in the dml namespace; an unqualified name means the pml one. Children must be added
 * in schema order: p:cNvPr, the kind-specific element, then p:nvPr.
 */
#include "writers/pptx/pml/non_visual.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/pml/slide_content.h"

namespace pml {

using namespace dml::access;

// --- Non-visual blocks

CShapeNonVisual::CShapeNonVisual(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvSpPr")) {}

// Makes a new element, so hold on to the returned handle to set the id and name instead of calling
// this again.
std::shared_ptr<dml::CNonVisualDrawingProps> CShapeNonVisual::AddCNvPr() {
  return Add<dml::CNonVisualDrawingProps>(*this, "p:cNvPr");
}

std::shared_ptr<CNonVisualDrawingShapeProps> CShapeNonVisual::AddCNvSpPr() {
  return Add<CNonVisualDrawingShapeProps>(*this, "p:cNvSpPr");
}

std::shared_ptr<CApplicationNonVisualDrawingProps> CShapeNonVisual::AddNvPr() {
  return Add<CApplicationNonVisualDrawingProps>(*this, "p:nvPr");
}

CPictureNonVisual::CPictureNonVisual(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvPicPr")) {}

std::shared_ptr<dml::CNonVisualDrawingProps> CPictureNonVisual::AddCNvPr() {
  return Add<dml::CNonVisualDrawingProps>(*this, "p:cNvPr");
}

std::shared_ptr<dml::CNonVisualPictureProperties> CPictureNonVisual::AddCNvPicPr() {
  return Add<dml::CNonVisualPictureProperties>(*this, "p:cNvPicPr");
}

std::shared_ptr<CApplicationNonVisualDrawingProps> CPictureNonVisual::AddNvPr() {
  return Add<CApplicationNonVisualDrawingProps>(*this, "p:nvPr");
}

CGroupShapeNonVisualProperties::CGroupShapeNonVisualProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvGrpSpPr")) {}

std::shared_ptr<dml::CNonVisualDrawingProps> CGroupShapeNonVisualProperties::AddCNvPr() {
  return Add<dml::CNonVisualDrawingProps>(*this, "p:cNvPr");
}

// The returned handle wraps p:cNvGrpSpPr, although the class's own constructor makes p:nvGrpSpPr.
// CGroupShapeNonVisual therefore stands for either level, and SetNoGrp tells them apart.
std::shared_ptr<CGroupShapeNonVisual> CGroupShapeNonVisualProperties::AddCNvGrpSpPr() {
  return Add<CGroupShapeNonVisual>(*this, "p:cNvGrpSpPr");
}

std::shared_ptr<CApplicationNonVisualDrawingProps> CGroupShapeNonVisualProperties::AddNvPr() {
  return Add<CApplicationNonVisualDrawingProps>(*this, "p:nvPr");
}

CGraphicalObjectFrameNonVisual::CGraphicalObjectFrameNonVisual(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvGraphicFramePr")) {}

// Comes second in schema order, so call AddCNvPr before this.
std::shared_ptr<CNonVisualGraphicFrameProperties>
CGraphicalObjectFrameNonVisual::AddCNvGraphicFramePr() {
  return Add<CNonVisualGraphicFrameProperties>(*this, "p:cNvGraphicFramePr");
}

std::shared_ptr<dml::CNonVisualDrawingProps> CGraphicalObjectFrameNonVisual::AddCNvPr() {
  return Add<dml::CNonVisualDrawingProps>(*this, "p:cNvPr");
}

std::shared_ptr<CApplicationNonVisualDrawingProps> CGraphicalObjectFrameNonVisual::AddNvPr() {
  return Add<CApplicationNonVisualDrawingProps>(*this, "p:nvPr");
}

CConnectorNonVisual::CConnectorNonVisual(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvCxnSpPr")) {}

// As with the graphic frame, AddCNvPr has to be called first.
std::shared_ptr<CNonVisualConnectorProperties> CConnectorNonVisual::AddCNvCxnSpPr() {
  return Add<CNonVisualConnectorProperties>(*this, "p:cNvCxnSpPr");
}

std::shared_ptr<dml::CNonVisualDrawingProps> CConnectorNonVisual::AddCNvPr() {
  return Add<dml::CNonVisualDrawingProps>(*this, "p:cNvPr");
}

std::shared_ptr<CApplicationNonVisualDrawingProps> CConnectorNonVisual::AddNvPr() {
  return Add<CApplicationNonVisualDrawingProps>(*this, "p:nvPr");
}

// --- Kind-specific properties

CNonVisualDrawingShapeProps::CNonVisualDrawingShapeProps(CXmlDocument* document)
    : dml::CNonVisualDrawingShapeProps(NewElement(document, "p:cNvSpPr")) {}

// Uses the general dml::CLocking under a name that fits the kind of object; connectors and graphic
// frames do the same with their own lock element names.
std::shared_ptr<dml::CLocking> CNonVisualDrawingShapeProps::AddSpLocks() {
  return Add<dml::CLocking>(*this, "a:spLocks");
}

CNonVisualConnectorProperties::CNonVisualConnectorProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:cNvCxnSpPr")) {}

std::shared_ptr<dml::CLocking> CNonVisualConnectorProperties::AddCxnSpLocks() {
  return Add<dml::CLocking>(*this, "a:cxnSpLocks");
}

// Goes through get-or-add so that id and idx meet on one element whichever is set first:
// SetEndCxnId(4) and SetEndCxnIdx(2) give a single a:endCxn with id 4 and idx 2. The id names the
// connected shape and idx the connection site on it.
void CNonVisualConnectorProperties::SetEndCxnId(uint64_t value) {
  GetOrAddHandle(*this, "a:endCxn").SetAttributeULong("id", value);
}

void CNonVisualConnectorProperties::SetEndCxnIdx(uint64_t value) {
  GetOrAddHandle(*this, "a:endCxn").SetAttributeULong("idx", value);
}

// Last in schema order, after the locks, a:stCxn and a:endCxn.
std::shared_ptr<dml::COfficeArtExtensionList> CNonVisualConnectorProperties::AddExtLst() {
  return Add<dml::COfficeArtExtensionList>(*this, "a:extLst");
}

// The first of the two start setters creates a:stCxn, and the schema puts it before a:endCxn, so
// set the start of a connector before its end.
void CNonVisualConnectorProperties::SetStCxnId(uint64_t value) {
  GetOrAddHandle(*this, "a:stCxn").SetAttributeULong("id", value);
}

void CNonVisualConnectorProperties::SetStCxnIdx(uint64_t value) {
  GetOrAddHandle(*this, "a:stCxn").SetAttributeULong("idx", value);
}

CApplicationNonVisualDrawingProps::CApplicationNonVisualDrawingProps(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvPr")) {}

void CApplicationNonVisualDrawingProps::SetIsPhoto(bool value) {
  SetAttributeDigit("isPhoto", value);
}

void CApplicationNonVisualDrawingProps::SetUserDrawn(bool value) {
  SetAttributeDigit("userDrawn", value);
}

std::shared_ptr<CExtensionList> CApplicationNonVisualDrawingProps::AddExtLst() {
  return Add<CExtensionList>(*this, "p:extLst");
}

// The schema puts p:ph before p:extLst, so call this before AddExtLst.
std::shared_ptr<CPlaceholder> CApplicationNonVisualDrawingProps::AddPh() {
  return Add<CPlaceholder>(*this, "p:ph");
}

CPlaceholder::CPlaceholder(CXmlDocument* document) : CXmlNode(NewElement(document, "p:ph")) {}

void CPlaceholder::SetType(PlaceholderType value) { SetEnum(*this, "type", value); }

void CPlaceholder::SetSz(PlaceholderSize value) { SetEnum(*this, "sz", value); }

// On a slide, idx ties the placeholder to the one with the same idx on its layout.
void CPlaceholder::SetIdx(uint64_t value) { SetAttributeULong("idx", value); }

CNonVisualGraphicFrameProperties::CNonVisualGraphicFrameProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "cNvGraphicFramePr")) {}

std::shared_ptr<dml::CLocking> CNonVisualGraphicFrameProperties::AddGraphicFrameLocks() {
  return Add<dml::CLocking>(*this, "a:graphicFrameLocks");
}

// --- CGroupShapeNonVisual

CGroupShapeNonVisual::CGroupShapeNonVisual(CXmlDocument* document)
    : CXmlNode(NewElement(document, "p:nvGrpSpPr")) {}

// Reuses an existing p:cNvPr, so it can fill the one made by AddDefaultChildren, and a repeated
// call updates the same element. Meant for a handle on p:nvGrpSpPr, as it puts p:cNvPr directly
// under this node.
void CGroupShapeNonVisual::SetCNvPr(int32_t id, std::wstring_view name) {
  CXmlNode properties = GetOrAddHandle(*this, "p:cNvPr");
  properties.SetAttributeInt("id", id);
  properties.SetAttributeW("name", name);
}

std::shared_ptr<CXmlNode> CGroupShapeNonVisual::AddCNvPr() { return Add(*this, "p:cNvPr"); }

std::shared_ptr<CXmlNode> CGroupShapeNonVisual::AddCNvGrpSpPr() {
  return Add(*this, "p:cNvGrpSpPr");
}

std::shared_ptr<CXmlNode> CGroupShapeNonVisual::AddNvPr() { return Add(*this, "p:nvPr"); }

// Adds the three children in the order the schema requires. Call it on an empty block, before
// SetCNvPr, so that the id and name go into the element made here.
void CGroupShapeNonVisual::AddDefaultChildren() {
  AddCNvPr();
  AddCNvGrpSpPr();
  AddNvPr();
}

// Works from either level. On p:cNvGrpSpPr the lock goes directly below this node; on p:nvGrpSpPr
// it goes to p:cNvGrpSpPr/a:grpSpLocks, with missing steps made on the way.
void CGroupShapeNonVisual::SetNoGrp(bool value) {
  constexpr std::string_view kGroupProperties = "p:cNvGrpSpPr";
  XmlNodeRecord* node = GetNode();
  // Compares the full name with its prefix. Without this test a handle on p:cNvGrpSpPr would get a
  // second p:cNvGrpSpPr nested inside it.
  bool isGroupProperties =
      node && std::string_view(node->name(), node->name_size()) == kGroupProperties;
  CXmlNode properties =
      isGroupProperties ? CXmlNode(*this) : GetOrAddHandle(*this, kGroupProperties);
  GetOrAddHandle(properties, "a:grpSpLocks").SetAttributeDigit("noGrp", value);
}

}  // namespace pml
