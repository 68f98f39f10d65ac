/*
 * Builds the tree of a worksheet drawing: a root that holds any number of one-cell anchors, each
 * with a start cell, a size and a picture or shape. A caller takes an anchor from the root, sets
 * its marker and extent, then fills the drawing object. Add starts an element afresh, while
 * GetOrAdd returns the one already there, so the choice decides whether earlier content survives.
 * The handles write straight to the document's nodes.
 */
#include "writers/pptx/dml/xdr_drawing.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/number_text.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_body.h"

namespace dml {

using namespace access;

namespace {

// Shared by both constructors, so a root wrapped around an existing node gets the same prefixes as
// a new one. Elements further down use these prefixes without declaring them again.
void DeclareDrawingNamespaces(CXmlNode& root) {
  root.SetAttributeString("xmlns:a", ooxml::ns::kA);
  root.SetAttributeString("xmlns:xdr", ooxml::ns::kXdr);
  root.SetAttributeString("xmlns:r", ooxml::ns::kR);
  root.SetAttributeString("xmlns:a14", ooxml::ns::kA14);
}

}  // namespace

// --- CXdrWorksheetDrawing

CXdrWorksheetDrawing::CXdrWorksheetDrawing(CXmlDocument* document, XmlNodeRecord* node)
    : CXmlNode(document, node) {
  DeclareDrawingNamespaces(*this);
}

CXdrWorksheetDrawing::CXdrWorksheetDrawing(CXmlDocument* document)
    : CXmlNode(NewElement(document, "xdr:wsDr")) {
  DeclareDrawingNamespaces(*this);
}

// Append, not Add, because anchors repeat: two calls leave two xdr:oneCellAnchor elements, where
// Add would replace the first.
std::shared_ptr<CXdrAnchor> CXdrWorksheetDrawing::AddOneCellAnchor() {
  return Append<CXdrAnchor>(*this, "xdr:oneCellAnchor");
}

// --- CXdrAnchor

CXdrAnchor::CXdrAnchor(CXmlDocument* document)
    : CXmlNode(NewElement(document, "xdr:oneCellAnchor")) {}

// Starts an empty marker, so a column and row set on an earlier one are lost; GetOrAddFrom keeps
// them.
std::shared_ptr<CXdrMarker> CXdrAnchor::AddFrom() { return Add<CXdrMarker>(*this, "xdr:from"); }

std::shared_ptr<CXdrMarker> CXdrAnchor::GetOrAddFrom() {
  return GetOrAdd<CXdrMarker>(*this, "xdr:from");
}

std::shared_ptr<CPositiveSize2D> CXdrAnchor::AddExt() {
  return Add<CPositiveSize2D>(*this, "xdr:ext");
}

std::shared_ptr<CPositiveSize2D> CXdrAnchor::GetOrAddExt() {
  return GetOrAdd<CPositiveSize2D>(*this, "xdr:ext");
}

// An anchor takes one drawing object, either a picture or a shape. Nothing here checks for the
// other kind, so the caller uses AddPic or AddSp, not both.
std::shared_ptr<CPicture> CXdrAnchor::AddPic() { return Add<CPicture>(*this, "xdr:pic"); }

std::shared_ptr<CPicture> CXdrAnchor::GetOrAddPic() { return GetOrAdd<CPicture>(*this, "xdr:pic"); }

std::shared_ptr<CXdrShape> CXdrAnchor::AddSp() { return Add<CXdrShape>(*this, "xdr:sp"); }

std::shared_ptr<CXdrShape> CXdrAnchor::GetOrAddSp() { return GetOrAdd<CXdrShape>(*this, "xdr:sp"); }

// --- CXdrMarker, CPositiveSize2D

CXdrMarker::CXdrMarker(CXmlDocument* document) : CXmlNode(NewElement(document, "xdr:from")) {}

// Cell indexes count from zero, so cell B3 is SetCol(1) and SetRow(2). The schema wants col,
// colOff, row and rowOff in that order, which is the order to call the setters in.
void CXdrMarker::SetCol(uint64_t value) { SetValueChild(*this, "xdr:col", ULongToString(value)); }

// The offset is in EMU from the left edge of the column, not a count of cells.
void CXdrMarker::SetColOff(uint64_t value) {
  SetValueChild(*this, "xdr:colOff", ULongToString(value));
}

void CXdrMarker::SetRow(uint64_t value) { SetValueChild(*this, "xdr:row", ULongToString(value)); }

void CXdrMarker::SetRowOff(uint64_t value) {
  SetValueChild(*this, "xdr:rowOff", ULongToString(value));
}

CPositiveSize2D::CPositiveSize2D(CXmlDocument* document) : CXmlNode(NewElement(document, "ext")) {}

void CPositiveSize2D::SetCx(int64_t value) { SetAttributePositiveCoordinate("cx", value); }

void CPositiveSize2D::SetCy(int64_t value) { SetAttributePositiveCoordinate("cy", value); }

// --- CXdrShape

CXdrShape::CXdrShape(CXmlDocument* document) : CXmlNode(NewElement(document, "xdr:sp")) {}

void CXdrShape::SetMacro(std::string_view value) { SetAttributeString("macro", value); }

void CXdrShape::SetTextlink(std::string_view value) { SetAttributeString("textlink", value); }

// Only the xdr:nvSpPr group is reused; the inner call is Add, so an id or name set on an earlier
// xdr:cNvPr is lost. Use FindCNvPr to go on editing the existing one.
std::shared_ptr<CNonVisualDrawingProps> CXdrShape::GetOrAddCNvPr() {
  CXmlNode group = GetOrAddHandle(*this, "xdr:nvSpPr");
  return Add<CNonVisualDrawingProps>(group, "xdr:cNvPr");
}

// Not const because the lookup may itself add an empty xdr:nvSpPr to a shape that has none.
std::shared_ptr<CNonVisualDrawingProps> CXdrShape::FindCNvPr() {
  return Find<CNonVisualDrawingProps>(GetOrAddHandle(*this, "xdr:nvSpPr"), "xdr:cNvPr");
}

void CXdrShape::AddCNvSpPr() { GetOrAddHandle(*this, "xdr:nvSpPr").AddChild("xdr:cNvSpPr", true); }

// Works without AddCNvSpPr, since both levels are made when missing. A value of 1 marks the shape
// as a text box.
void CXdrShape::SetCNvSpPrTxBox(uint64_t value) {
  CXmlNode group = GetOrAddHandle(*this, "xdr:nvSpPr");
  GetOrAddHandle(group, "xdr:cNvSpPr").SetAttributeULong("txBox", value);
}

std::shared_ptr<CShapeProperties> CXdrShape::GetOrAddSpPr() {
  return GetOrAdd<CShapeProperties>(*this, "xdr:spPr");
}

std::shared_ptr<CShapeProperties> CXdrShape::FindSpPr() const {
  return Find<CShapeProperties>(*this, "xdr:spPr");
}

std::shared_ptr<CTextBody> CXdrShape::GetOrAddTxBody() {
  return GetOrAdd<CTextBody>(*this, "xdr:txBody");
}

std::shared_ptr<CTextBody> CXdrShape::FindTxBody() const {
  return Find<CTextBody>(*this, "xdr:txBody");
}

std::shared_ptr<CShapeStyle> CXdrShape::GetOrAddStyle() {
  return GetOrAdd<CShapeStyle>(*this, "xdr:style");
}

std::shared_ptr<CShapeStyle> CXdrShape::FindStyle() const {
  return Find<CShapeStyle>(*this, "xdr:style");
}

}  // namespace dml
