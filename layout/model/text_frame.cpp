/*
 * Derives a frame's angle, its matrix and its bounds from the direction, the vertical flag and the
 * member rectangles.
 */
#include "layout/model/text_frame.h"

#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"

CTextFrame::~CTextFrame() = default;

int32_t CTextFrame::GetRotation() const {
  if (!HasDirection()) return 0;
  // A quarter turn less than the horizontal case: direction 1 gives 0 here but 90 there. The test
  // above keeps the index below 4.
  static constexpr int32_t kVertical[4] = {270, 0, 90, 180};
  return vertical ? kVertical[direction] : static_cast<int32_t>(90 * direction);
}

CPdfiumMatrix CTextFrame::GetRotationMatrix(const CLayoutPage& page) const {
  // A CRotatedTextFrame is made without a direction, so it gets the identity here whatever angle
  // its GetRotation reports.
  if (!HasDirection()) return CPdfiumMatrix();
  return BuildRotationMatrix(GetRotation(), page.GetPageSize());
}

CPdfiumRect CTextFrame::ComputeBounds() const {
  CRectUnion bounds;
  for (const auto& band : bands) {
    if (band) bounds.Add(band->rect);
  }
  for (const auto& line : floatingLines) {
    if (line) bounds.Add(line->rect);
  }
  return bounds.Get();
}
