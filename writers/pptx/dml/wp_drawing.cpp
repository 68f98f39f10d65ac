/*
 * Builds the tree of a word-processing drawing: a shared frame base holds what floating and inline
 * drawings have in common, and the anchor adds position and text wrapping. The typed objects are
 * handles on nodes of an XML document, so a setter changes the tree itself. For typed children,
 * Set attaches an element built elsewhere, Find looks one up by name and Add makes a new one. The
 * positions have no class of their own; their setters reach them through a short-lived get-or-add
 * handle. Calls must follow the schema order, because children land in the order they are made.
 */
#include "writers/pptx/dml/wp_drawing.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/number_text.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"

namespace dml {

using namespace access;

// --- CWpDrawingFrame

void CWpDrawingFrame::SetCNvGraphicFramePr(
    const std::shared_ptr<CNonVisualGraphicFrameProperties>& properties) {
  // Attach is given no element name, unlike Find and Add below, so the child goes in under the
  // name it was built with.
  Attach(*this, properties, true);
}

std::shared_ptr<CNonVisualGraphicFrameProperties> CWpDrawingFrame::FindCNvGraphicFramePr() const {
  return Find<CNonVisualGraphicFrameProperties>(*this, "wp:cNvGraphicFramePr");
}

std::shared_ptr<CNonVisualGraphicFrameProperties> CWpDrawingFrame::AddCNvGraphicFramePr() {
  // Makes a new element even if one is there; use FindCNvGraphicFramePr first when existing locks
  // must be kept.
  return Add<CNonVisualGraphicFrameProperties>(*this, "wp:cNvGraphicFramePr");
}

void CWpDrawingFrame::SetDocPr(const std::shared_ptr<CNonVisualDrawingProps>& properties) {
  Attach(*this, properties, true);
}

std::shared_ptr<CNonVisualDrawingProps> CWpDrawingFrame::FindDocPr() const {
  return Find<CNonVisualDrawingProps>(*this, "wp:docPr");
}

std::shared_ptr<CNonVisualDrawingProps> CWpDrawingFrame::AddDocPr() {
  return Add<CNonVisualDrawingProps>(*this, "wp:docPr");
}

void CWpDrawingFrame::SetEffectExtent(const std::shared_ptr<CWpEffectExtent>& extent) {
  Attach(*this, extent, true);
}

std::shared_ptr<CWpEffectExtent> CWpDrawingFrame::FindEffectExtent() const {
  return Find<CWpEffectExtent>(*this, "wp:effectExtent");
}

// The methods of this class are not in schema order. Among the shared children the schema wants
// extent, effectExtent, docPr, cNvGraphicFramePr and then graphic, so AddExtent has to be called
// before this.
std::shared_ptr<CWpEffectExtent> CWpDrawingFrame::AddEffectExtent() {
  return Add<CWpEffectExtent>(*this, "wp:effectExtent");
}

void CWpDrawingFrame::SetExtent(const std::shared_ptr<CWpExtent>& extent) {
  Attach(*this, extent, true);
}

std::shared_ptr<CWpExtent> CWpDrawingFrame::FindExtent() const {
  return Find<CWpExtent>(*this, "wp:extent");
}

std::shared_ptr<CWpExtent> CWpDrawingFrame::AddExtent() { return Add<CWpExtent>(*this, "wp:extent"); }

void CWpDrawingFrame::SetGraphic(const std::shared_ptr<CGraphicalObject>& graphic) {
  Attach(*this, graphic, true);
}

std::shared_ptr<CGraphicalObject> CWpDrawingFrame::FindGraphic() const {
  return Find<CGraphicalObject>(*this, "a:graphic");
}

// The one shared child with an "a:" name, and the last in schema order.
std::shared_ptr<CGraphicalObject> CWpDrawingFrame::AddGraphic() {
  return Add<CGraphicalObject>(*this, "a:graphic");
}

// --- CWpAnchor

CWpAnchor::CWpAnchor(CXmlDocument* document)
    : CWpDrawingFrame(NewElement(document, "anchor")) {}

void CWpAnchor::SetAllowOverlap(bool value) { SetAttributeDigit("allowOverlap", value); }

void CWpAnchor::SetBehindDoc(bool value) { SetAttributeDigit("behindDoc", value); }

// The four distances are the gap kept between drawing and text, in EMU: 114300 is an eighth of an
// inch, as an inch has 914400.
void CWpAnchor::SetDistB(uint64_t value) { SetAttributeULong("distB", value); }

void CWpAnchor::SetDistL(uint64_t value) { SetAttributeULong("distL", value); }

void CWpAnchor::SetDistR(uint64_t value) { SetAttributeULong("distR", value); }

void CWpAnchor::SetDistT(uint64_t value) { SetAttributeULong("distT", value); }

void CWpAnchor::SetHidden(bool value) { SetAttributeDigit("hidden", value); }

void CWpAnchor::SetLayoutInCell(bool value) { SetAttributeDigit("layoutInCell", value); }

void CWpAnchor::SetLocked(bool value) { SetAttributeDigit("locked", value); }

void CWpAnchor::SetRelativeHeight(int32_t value) { SetAttributeInt("relativeHeight", value); }

// Writes only the attribute that says whether the simple position applies. The coordinates are a
// separate child element, written by SetSimplePosXY, and neither call makes the other.
void CWpAnchor::SetSimplePos(bool value) { SetAttributeDigit("simplePos", value); }

// The alignment is the text of a child element, while relativeFrom is an attribute of wp:positionH
// itself. The setters for this axis share one wp:positionH through get-or-add, so they can be
// called in any order without making a second one.
void CWpAnchor::SetPositionHAlign(AlignH value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionH");
  SetValueChild(position, "wp:align", ToString(value));
}

// After SetPositionHAlign this leaves both wp:align and wp:posOffset under one parent, where the
// schema takes one of the two, so call only one of them per axis. An offset of 914400 EMU puts the
// drawing an inch from the edge that relativeFrom names; a negative value moves it the other way.
void CWpAnchor::SetPositionHPosOffset(int32_t value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionH");
  SetValueChild(position, "wp:posOffset", Int64ToString(value));
}

void CWpAnchor::SetPositionHRelativeFrom(RelFromH value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionH");
  SetEnum(position, "relativeFrom", value);
}

// Same scheme as the horizontal axis, on its own wp:positionV. The schema puts positionH first, so
// make a horizontal call before the first vertical one.
void CWpAnchor::SetPositionVAlign(AlignV value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionV");
  SetValueChild(position, "wp:align", ToString(value));
}

void CWpAnchor::SetPositionVPosOffset(int32_t value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionV");
  SetValueChild(position, "wp:posOffset", Int64ToString(value));
}

void CWpAnchor::SetPositionVRelativeFrom(RelFromV value) {
  CXmlNode position = GetOrAddHandle(*this, "wp:positionV");
  SetEnum(position, "relativeFrom", value);
}

// wp:simplePos is the first child of an anchor in schema order, so call this before the position
// setters. Negative coordinates are possible here, unlike in CWpExtent.
void CWpAnchor::SetSimplePosXY(int64_t x, int64_t y) {
  CXmlNode position = GetOrAddHandle(*this, "wp:simplePos");
  position.SetAttributeCoordinate("x", x);
  position.SetAttributeCoordinate("y", y);
}

// wp:wrapNone speaks by its presence, so the argument says whether the element should be there and
// is not written as a value.
void CWpAnchor::SetWrapNone(bool present) { SetFlagChild(*this, "wp:wrapNone", present); }

// The four wrap setters make the same call; the element name inside the wrap object decides which
// mode is written. Pass one built as wrapSquare, or FindWrapSquare will not match it. An anchor
// takes one wrap element, and choosing a single mode is up to the caller.
void CWpAnchor::SetWrapSquare(const std::shared_ptr<CWrapElement>& wrap) {
  Attach(*this, wrap, true);
}

std::shared_ptr<CWrapElement> CWpAnchor::FindWrapSquare() const {
  return Find<CWrapElement>(*this, "wp:wrapSquare");
}

std::shared_ptr<CWrapElement> CWpAnchor::AddWrapSquare() {
  return Add<CWrapElement>(*this, "wp:wrapSquare");
}

void CWpAnchor::SetWrapThrough(const std::shared_ptr<CWrapElement>& wrap) {
  Attach(*this, wrap, true);
}

std::shared_ptr<CWrapElement> CWpAnchor::FindWrapThrough() const {
  return Find<CWrapElement>(*this, "wp:wrapThrough");
}

std::shared_ptr<CWrapElement> CWpAnchor::AddWrapThrough() {
  return Add<CWrapElement>(*this, "wp:wrapThrough");
}

void CWpAnchor::SetWrapTight(const std::shared_ptr<CWrapElement>& wrap) {
  Attach(*this, wrap, true);
}

std::shared_ptr<CWrapElement> CWpAnchor::FindWrapTight() const {
  return Find<CWrapElement>(*this, "wp:wrapTight");
}

std::shared_ptr<CWrapElement> CWpAnchor::AddWrapTight() {
  return Add<CWrapElement>(*this, "wp:wrapTight");
}

void CWpAnchor::SetWrapTopAndBottom(const std::shared_ptr<CWrapElement>& wrap) {
  Attach(*this, wrap, true);
}

std::shared_ptr<CWrapElement> CWpAnchor::FindWrapTopAndBottom() const {
  return Find<CWrapElement>(*this, "wp:wrapTopAndBottom");
}

std::shared_ptr<CWrapElement> CWpAnchor::AddWrapTopAndBottom() {
  return Add<CWrapElement>(*this, "wp:wrapTopAndBottom");
}

// --- CWpInline

CWpInline::CWpInline(CXmlDocument* document)
    : CWpDrawingFrame(NewElement(document, "inline")) {}

void CWpInline::SetDistB(uint64_t value) { SetAttributeULong("distB", value); }

void CWpInline::SetDistL(uint64_t value) { SetAttributeULong("distL", value); }

void CWpInline::SetDistR(uint64_t value) { SetAttributeULong("distR", value); }

void CWpInline::SetDistT(uint64_t value) { SetAttributeULong("distT", value); }

// --- Extents and wrapping

CWpExtent::CWpExtent(CXmlDocument* document) : CXmlNode(NewElement(document, "extent")) {}

// A value of 914400 is written as one inch, while -1 falls outside the accepted range and is not
// written.
void CWpExtent::SetCx(int64_t value) { SetAttributePositiveCoordinate("cx", value); }

void CWpExtent::SetCy(int64_t value) { SetAttributePositiveCoordinate("cy", value); }

CWpEffectExtent::CWpEffectExtent(CXmlDocument* document)
    : CXmlNode(NewElement(document, "effectExtent")) {}

// The sides use the plain coordinate setter, not the positive one of CWpExtent, so a side may be
// negative.
void CWpEffectExtent::SetB(int64_t value) { SetAttributeCoordinate("b", value); }

void CWpEffectExtent::SetL(int64_t value) { SetAttributeCoordinate("l", value); }

void CWpEffectExtent::SetR(int64_t value) { SetAttributeCoordinate("r", value); }

void CWpEffectExtent::SetT(int64_t value) { SetAttributeCoordinate("t", value); }

// One class serves several wrap modes, so the mode is known only from elementName; the object
// keeps no other record of it.
CWrapElement::CWrapElement(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

// --- Graphic frame properties and locks

CNonVisualGraphicFrameProperties::CNonVisualGraphicFrameProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "cNvGraphicFramePr")) {}

void CNonVisualGraphicFrameProperties::SetGraphicFrameLocks(
    const std::shared_ptr<CGraphicalObjectFrameLocking>& locks) {
  Attach(*this, locks, true);
}

std::shared_ptr<CGraphicalObjectFrameLocking>
CNonVisualGraphicFrameProperties::FindGraphicFrameLocks() const {
  return Find<CGraphicalObjectFrameLocking>(*this, "a:graphicFrameLocks");
}

std::shared_ptr<CGraphicalObjectFrameLocking>
CNonVisualGraphicFrameProperties::AddGraphicFrameLocks() {
  return Add<CGraphicalObjectFrameLocking>(*this, "a:graphicFrameLocks");
}

// Wrapping an existing node also writes the namespace declaration to it, so even making a handle
// changes the tree. The declaration lets the "a:" prefix resolve on this element without relying
// on an ancestor.
CGraphicalObjectFrameLocking::CGraphicalObjectFrameLocking(CXmlDocument* document,
                                                           XmlNodeRecord* node)
    : CXmlNode(document, node) {
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

CGraphicalObjectFrameLocking::CGraphicalObjectFrameLocking(CXmlDocument* document)
    : CXmlNode(NewElement(document, "graphicFrameLocks")) {
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

void CGraphicalObjectFrameLocking::SetNoChangeAspect(bool value) {
  SetAttributeDigit("noChangeAspect", value);
}

void CGraphicalObjectFrameLocking::SetNoDrilldown(bool value) {
  SetAttributeDigit("noDrilldown", value);
}

void CGraphicalObjectFrameLocking::SetNoGrp(bool value) { SetAttributeDigit("noGrp", value); }

void CGraphicalObjectFrameLocking::SetNoMove(bool value) { SetAttributeDigit("noMove", value); }

void CGraphicalObjectFrameLocking::SetNoResize(bool value) {
  SetAttributeDigit("noResize", value);
}

void CGraphicalObjectFrameLocking::SetNoSelect(bool value) {
  SetAttributeDigit("noSelect", value);
}

}  // namespace dml
