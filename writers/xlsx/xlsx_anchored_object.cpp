/*
 * Gives drawing objects on a sheet their common steps on one anchor: StartShape lays down the
 * marker, size and shape, the Write methods fill in position and size, and EndAnchor closes the
 * anchor. RemoveAnchor takes the whole anchor out again.
 */
#include "writers/xlsx/xlsx_anchored_object.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>

#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/xlsx_drawing_part.h"

CXlsxAnchoredObject::CXlsxAnchoredObject(std::shared_ptr<dml::CXdrAnchor> anchor,
                                         std::shared_ptr<CXlsxDrawingPart> drawing)
    : anchor_(std::move(anchor)), drawing_(std::move(drawing)) {}

// The cast comes first so that the subtraction is done in 64 bits. Corners x1 = 500 and x2 = 200
// give 300.
int64_t CXlsxAnchoredObject::WidthOf(const LayoutRect& rect) {
  return std::llabs(static_cast<int64_t>(rect.x2) - rect.x1);
}

int64_t CXlsxAnchoredObject::HeightOf(const LayoutRect& rect) {
  return std::llabs(static_cast<int64_t>(rect.y1) - rect.y2);
}

void CXlsxAnchoredObject::WriteFrom(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) {
  auto from = anchor_ ? anchor_->GetOrAddFrom() : nullptr;
  if (!from) return;
  from->SetCol(column);
  // The test precedes the cast because a negative offset would wrap to a huge unsigned number: -5
  // becomes 0.
  from->SetColOff(offsetX > 0 ? static_cast<uint64_t>(offsetX) : 0);
  from->SetRow(row);
  from->SetRowOff(offsetY > 0 ? static_cast<uint64_t>(offsetY) : 0);
}

void CXlsxAnchoredObject::WriteExtent(const LayoutRect& rect) {
  auto extent = anchor_ ? anchor_->GetOrAddExt() : nullptr;
  if (!extent) return;
  extent->SetCx(WidthOf(rect));
  extent->SetCy(HeightOf(rect));
}

void CXlsxAnchoredObject::WriteTransform(dml::CShapeProperties& properties, const LayoutRect& rect) {
  auto transform = properties.AddXfrm();
  if (!transform) return;
  transform->SetOffX(0);
  transform->SetOffY(0);
  transform->SetExtCx(WidthOf(rect));
  transform->SetExtCy(HeightOf(rect));
}

std::shared_ptr<dml::CXdrShape> CXlsxAnchoredObject::StartShape(
    std::shared_ptr<dml::CNonVisualDrawingProps>* properties) {
  if (!anchor_ || !anchor_->GetNode()) return nullptr;
  // Marker and size go in before the shape, the order the anchor requires; WriteFrom and
  // WriteExtent later find these same elements.
  anchor_->AddFrom();
  anchor_->AddExt();
  std::shared_ptr<dml::CXdrShape> shape = anchor_->AddSp();
  if (!shape) return nullptr;
  shape->SetMacro("");
  shape->SetTextlink("");
  *properties = shape->GetOrAddCNvPr();
  return shape;
}

void CXlsxAnchoredObject::EndAnchor() {
  if (anchor_) anchor_->AddChild("xdr:clientData");
}

void CXlsxAnchoredObject::RemoveAnchor() {
  // Removal only unlinks the node, whose parent is then null, so a second call stops here.
  if (!anchor_ || !anchor_->GetNode() || !anchor_->GetNode()->parent()) return;
  anchor_->GetNode()->parent()->remove_node(anchor_->GetNode());
}
