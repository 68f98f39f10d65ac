/*
 * Turns a page object's colour and general state into the plain values that ruling detection
 * compares. The colour getters share one helper, which keeps a missing colour state apart from a
 * colour with no RGB form. Visibility is settled from alpha first, and colours are compared when
 * stroke and fill are both visible.
 */
#include "layout/table/grid/grid_paint.h"

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// 0x00BBGGRR (the colour state's cache) to 0xRRGGBB.
uint32_t Swap(uint32_t bgr) { return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF); }

uint32_t ColorOf(const CPdfiumPageObject& object, bool fill, uint32_t noState, uint32_t noRGB) {
  if (!object.colorState.HasRef()) return noState;
  const uint32_t bgr = fill ? object.colorState.GetFillRGB() : object.colorState.GetStrokeRGB();
  return bgr == CPdfiumColor::kNoRGB ? noRGB : Swap(bgr);
}

}  // namespace

uint32_t FillColorRRGGBB(const CPdfiumPageObject& object, uint32_t noState, uint32_t noRGB) {
  return ColorOf(object, true, noState, noRGB);
}

uint32_t StrokeColorRRGGBB(const CPdfiumPageObject& object, uint32_t noState, uint32_t noRGB) {
  return ColorOf(object, false, noState, noRGB);
}

int FillAlphaByte(const CPdfiumPageObject& object) {
  return object.generalState.HasRef() ? PdfiumRound(object.generalState.GetFillAlpha() * 255.0f) : 255;
}

int StrokeAlphaByte(const CPdfiumPageObject& object) {
  return object.generalState.HasRef() ? PdfiumRound(object.generalState.GetStrokeAlpha() * 255.0f) : 255;
}

void GetPaintVisibility(const CPdfiumPathObject& path, bool* stroked, bool* filled) {
  // An alpha of 0.09 gives byte 23 and hides the stroke; 0.11 gives 28 and keeps it.
  bool s = path.stroke && StrokeAlphaByte(path) > kInvisibleAlphaByte;
  const bool f = path.fillMode != PdfiumFillMode::kNone && FillAlphaByte(path) > kInvisibleAlphaByte;
  if (s && f) {
    // Without a colour state the two paints cannot differ, so the path counts as filled alone. A
    // colour with no RGB form compares as black here.
    s = path.colorState.HasRef() && StrokeColorRRGGBB(path, 0, 0) != FillColorRRGGBB(path, 0, 0);
  }
  *stroked = s;
  *filled = f;
}

float StrokeWidth(const CPdfiumPathObject& path, const CPdfiumMatrix& walk) {
  if (!path.stroke) return 0.0f;
  return (path.matrix * walk).TransformDistance(path.graphState.GetLineWidth());
}
