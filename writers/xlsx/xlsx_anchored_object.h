#pragma once

// CXlsxAnchoredObject: what the sheet's drawing objects share: their own
// one-cell anchor ("xdr:from" marker, "xdr:ext" size, the object,
// "xdr:clientData") in the sheet's drawing part, the marker and size
// setters, and the shape transform at the anchor's origin.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

namespace dml {
class CNonVisualDrawingProps;
class CShapeProperties;
class CXdrAnchor;
class CXdrShape;
}  // namespace dml

class CXlsxDrawingPart;

class CXlsxAnchoredObject {
 public:
  CXlsxAnchoredObject(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing);

  // Width |x2 - x1| and height |y1 - y2| of a rectangle in EMU, whatever
  // the order of its corners.
  static int64_t WidthOf(const LayoutRect& rect);
  static int64_t HeightOf(const LayoutRect& rect);

 protected:
  // "xdr:col", "xdr:colOff", "xdr:row", "xdr:rowOff" of the marker; an
  // offset below 0 is written as 0.
  void WriteFrom(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY);
  // "cx" and "cy" of "xdr:ext".
  void WriteExtent(const LayoutRect& rect);
  // A new "a:xfrm" at (0, 0) with the rectangle's size.
  static void WriteTransform(dml::CShapeProperties& properties, const LayoutRect& rect);
  // The marker, the size and a shape ("xdr:sp" with empty "macro" and
  // "textlink") on the anchor; the shape, with its "xdr:cNvPr" in
  // `properties`. Null without an anchor.
  std::shared_ptr<dml::CXdrShape> StartShape(std::shared_ptr<dml::CNonVisualDrawingProps>* properties);
  // Appends "xdr:clientData", which ends every anchor.
  void EndAnchor();
  // Takes the anchor out of the drawing.
  void RemoveAnchor();

  std::shared_ptr<dml::CXdrAnchor> anchor_;
  std::shared_ptr<CXlsxDrawingPart> drawing_;
};
