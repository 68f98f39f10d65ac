#pragma once

// CDocShape: a vector shape of a Word 97 page, a floating OfficeArt shape
// anchored in the main text. The shared shape class fills the shape's
// properties; setting the rectangle also gives the shape its geometry
// extent, the fill opacities, a place behind the text without wrapping and
// the anchor's rectangle. A page-level shape is positioned against the
// page (tertiary position properties, bx and by 1); a shape made in a
// column against the column's text (bx and by 2).

#include <memory>

#include "writers/office97/officeart/office_art_shape.h"

namespace doc97 {

class CWordFile;
struct CDocShapeEntry;

class CDocShape final : public officeart::COfficeArtShape {
 public:
  // `backgroundPage`: the 1-based number of the page the shape stands on
  // (0 for none), `pageSize` its size in twips and `pageDrawn` the page's
  // flag of a shape or picture drawn on it: when the shape commits first on
  // its page and fills it, it is noted as the page's background.
  CDocShape(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> entry, bool pageLevel,
            uint32_t backgroundPage = 0, LayoutPageSize pageSize = {}, std::shared_ptr<bool> pageDrawn = nullptr);
  ~CDocShape() override = default;

  // Slot 0: {left, top, right, bottom} in twips. Only the rectangle is
  // kept once the shape's container is gone; the anchor is left alone
  // without an entry.
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 6: the line width as the shared shape writes it; a width of 0,
  // which the exporter gives a path that is only filled, also switches the
  // line off (fLine 0 with its use bit), since readers draw a line of
  // width 0 as an opaque hairline around the fill.
  void SetLineWidth(float points) override;
  // Slot 14: a curve also rules the shape out as a page background.
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override;
  // Slot 18: the shared shape's commit; then a background candidate that
  // is opaque, without a visible line, free of curves and within 2 pt of
  // every page edge is noted with the file object.
  void Commit() override;

  // The shape's container; empty once it is gone.
  std::shared_ptr<officeart::CSpContainerData> GetContainer() const { return LockOwner(); }

 private:
  std::weak_ptr<CWordFile> file_;
  std::shared_ptr<CDocShapeEntry> entry_;
  bool pageLevel_ = false;
  uint32_t backgroundPage_ = 0;
  LayoutPageSize pageSize_;
  std::shared_ptr<bool> pageDrawn_;
  bool curved_ = false;
};

}  // namespace doc97
