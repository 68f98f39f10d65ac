#pragma once

// COfficeArtShape: the page export's shape interface over one shape
// container of the Word 97 or PowerPoint 97 writer. Every operation but the
// bounds writes properties of the container it was made for (which it does
// not keep alive: once the container is gone the operations do nothing).
// The path operations build a free-form shape: shape type 0, shapePath 4
// and the vertex and segment arrays pVertices and pSegmentInfo.

#include <cstdint>
#include <memory>

#include "layout/export/graphic_targets.h"
#include "writers/office97/officeart/sp_container.h"

namespace officeart {

class COfficeArtShape : public IShapeTarget {
 public:
  explicit COfficeArtShape(const std::shared_ptr<CSpContainerData>& owner);
  ~COfficeArtShape() override = default;

  // Slots 0, 1: the bounds in writer units, kept by the shape alone.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  // Slots 2, 3: dhgt (0x03AA) of the first tertiary property table; -1
  // (0xFFFFFFFF) when it has none.
  int32_t GetZOrder() override;
  void SetZOrder(int32_t zOrder) override;
  // Slot 6: lineWidth (0x01CB) in EMU, rounded and clamped to 0..20116800.
  void SetLineWidth(float points) override;
  // Slot 7: lineEndCapStyle (0x01D7) as given, flat (2) on a dashed line.
  void SetLineCap(int32_t cap) override;
  // Slot 8: the format's default join stays.
  void SetLineJoin(int32_t) override {}
  // Slot 9: lineDashing (0x01CE): 0 to 4 as given, anything else solid;
  // a dash makes a cap already set flat. The system patterns' gaps are one
  // line width long, and round or square caps, reaching half a width past
  // each dash, would close them, so dashes end flat whichever of cap and
  // dash is set first.
  void SetDashStyle(int32_t style) override;
  // Slot 10: fillColor (0x0181) and Fill Style Boolean Properties 0x800.
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 11: fillOpacity (0x0182), 16.16 with the fraction capped at 0xFFFF.
  void SetFillOpacity(uint32_t opacity) override;
  // Slot 12: lineColor (0x01C0).
  void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slots 13 to 18. ClearPath prepares the free-form and empties both
  // arrays; Commit ends the path and sets the array counts. A path that
  // reaches the 65,535 entries an array can count ends there, the rest of
  // its operations dropped, and a warning is logged.
  void ClearPath() override;
  void MoveTo(int32_t x, int32_t y) override;
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  void LineTo(int32_t x, int32_t y) override;
  void ClosePath() override;
  void Commit() override;

 protected:
  std::shared_ptr<CSpContainerData> LockOwner() const { return owner_.lock(); }

 private:
  // Appends vertices and segment entries when both arrays still have room
  // for them and for the end of the path.
  void AppendPath(CSpContainerData& container, const uint64_t* vertices, size_t vertexCount,
                  const uint16_t* segments, size_t segmentCount);

  std::weak_ptr<CSpContainerData> owner_;
  LayoutRect bounds_;
  bool pathClosed_ = false;
  bool pathCut_ = false;
};

}  // namespace officeart
