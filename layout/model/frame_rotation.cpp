#include "layout/model/frame_rotation.h"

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
