#pragma once

// CPptxFreeform: one vector path of the page as a "p:sp" with custom
// geometry: the path in the shape's own EMU space (the size of its box),
// its fill (or none) and its outline with width, cap, dash and colour
// (the shared DrawingML freeform, CDmlFreeform).

#include <cstdint>
#include <memory>

#include "layout/export/graphic_targets.h"
#include "writers/pptx/dml/dml_freeform.h"

namespace pml {
class CShape;
}

class CPptxFreeform : public CDmlFreeform<IShapeTarget> {
 public:
  // Writes the shape into `shape` with the id `id` ("Path" + id).
  CPptxFreeform(std::shared_ptr<pml::CShape> shape, uint64_t id);

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  // The outline's width, clamped to 0..2.4 points.
  void SetLineWidth(float points) override;
  // The fill colour's alpha in thousandths of a percent; 0 without a fill
  // colour leaves the shape unfilled.
  void SetFillOpacity(uint32_t opacity) override;
  void Commit() override {}

 private:
  std::shared_ptr<pml::CShape> shape_;
  int32_t zOrder_ = 0;
};
