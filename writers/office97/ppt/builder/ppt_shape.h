#pragma once

// CPptShape: a vector shape of a slide over the OfficeArt shape base. Its
// bounds give the client anchor and the geometry extent (geoRight and
// geoBottom, the shape's own width and height in master units), in which
// the path's vertices lie. No z-order property is written.

#include <memory>

#include "writers/office97/officeart/office_art_shape.h"

namespace ppt97 {

class CPptShape final : public officeart::COfficeArtShape {
 public:
  explicit CPptShape(const std::shared_ptr<officeart::CSpContainerData>& owner) : COfficeArtShape(owner) {}
  ~CPptShape() override = default;

  // Slot 0: kept by the base; with the container, geoRight = |right -
  // left|, geoBottom = |top - bottom| and the anchor (16 bits each).
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 3: nothing.
  void SetZOrder(int32_t) override {}

  std::shared_ptr<officeart::CSpContainerData> GetContainer() const { return LockOwner(); }
};

}  // namespace ppt97
