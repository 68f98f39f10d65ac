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
  CDocShape(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> entry, bool pageLevel);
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

  // The shape's container; empty once it is gone.
  std::shared_ptr<officeart::CSpContainerData> GetContainer() const { return LockOwner(); }

 private:
  std::weak_ptr<CWordFile> file_;
  std::shared_ptr<CDocShapeEntry> entry_;
  bool pageLevel_ = false;
};

}  // namespace doc97
