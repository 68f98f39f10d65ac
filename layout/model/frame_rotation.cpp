#include "layout/model/frame_rotation.h"

#include <algorithm>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"

CPdfiumMatrix BuildRotationMatrix(int32_t angle, const CPdfiumRect& pageBox) {
  float w = pageBox.right - pageBox.left;
  float h = pageBox.top - pageBox.bottom;
  CPdfiumMatrix m(1, 0, 0, 1, -pageBox.left, -pageBox.bottom);
  switch (angle) {
    case 0:
      m.Scale(1, -1);
      m.Translate(0, h);
      break;
    case 90:
      m.Concat(CPdfiumMatrix(0, 1, 1, 0, 0, 0));
      break;
    case 180:
      m.Scale(-1, 1);
      m.Translate(w, 0);
      break;
    case 270:
      m.Concat(CPdfiumMatrix(0, -1, -1, 0, 0, 0));
      m.Translate(h, w);
      break;
    default:
      break;
  }
  return m;
}

int32_t GetFrameRotationOnPage(const CTextFrame& frame, const CLayoutPage& page) {
  return frame.GetRotation() + page.GetRotation() % 360;
}

CPdfiumRect QuarterTurnedRunBox(const CPdfiumRect& rect, float baseline, int32_t rotation) {
  // A straight run's descent is well under this share of its ascent.
  constexpr float kDescentShare = 0.35f;
  CPdfiumRect box = rect;
  if (baseline <= rect.left || baseline >= rect.right) return box;
  const int32_t turn = ((rotation % 360) + 360) % 360;
  if (turn == 90) {
    // Reading up: the glyphs' tops face the left.
    box.right = std::min(rect.right, baseline + (baseline - rect.left) * kDescentShare);
  } else if (turn == 270) {
    box.left = std::max(rect.left, baseline - (rect.right - baseline) * kDescentShare);
  }
  return box;
}
