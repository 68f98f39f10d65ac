/*
 * Works out how turned text lies on the page, for the layout and its frames. The matrix builder
 * and the frame rotation use angles alone, while the two line functions read the words: one trims
 * a quarter-turned line by its baseline, the other merges upright word boxes and turns their
 * centre back onto the page.
 */
#include "layout/model/frame_rotation.h"

#include <algorithm>
#include <cmath>

#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"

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
  // The page turns clockwise as it is shown; a frame's rotation counts
  // the other way (90 reads up the page).
  const int32_t turn = (frame.GetRotation() - page.GetRotation() % 360) % 360;
  // For a frame at 0 on a page at 90 the difference is -90, which % leaves negative, so adding 360
  // gives 270.
  return turn < 0 ? turn + 360 : turn;
}

CPdfiumRect QuarterTurnedLineBox(const CTextLine& line, int32_t rotation) {
  // A straight line's descent is well under this share of its ascent.
  constexpr float kDescentShare = 0.3f;
  CPdfiumRect box = line.rect;
  const CTextWord* first = nullptr;
  for (const auto& word : line.words) {
    if (word) {
      first = word.get();
      break;
    }
  }
  if (!first || first->vertical) return box;
  const float baseline = first->baseline;
  // With the baseline outside the box, the limits below could put one side past the other.
  if (baseline <= box.left || baseline >= box.right) return box;
  const int32_t turn = ((rotation % 360) + 360) % 360;
  // With left 100, baseline 110 and right 120, a turn of 90 cuts right to 113 and a turn of 270
  // raises left to 107.
  if (turn == 90) {
    // Reading up: the glyphs' tops face the left.
    box.right = std::min(box.right, baseline + (baseline - box.left) * kDescentShare);
  } else if (turn == 270) {
    box.left = std::max(box.left, baseline - (box.right - baseline) * kDescentShare);
  }
  return box;
}

bool GetSlantedLineGeometry(const CTextLine& line, SlantedLineGeometry* geometry) {
  const CRotatedTextWord* first = nullptr;
  CRectUnion upright;
  for (const auto& word : line.words) {
    if (!word) continue;
    // This test must come before the cast below, which holds for rotated words alone; a single
    // other word rejects the whole line.
    if (!word->IsRotated()) return false;
    const auto& rotated = static_cast<const CRotatedTextWord&>(*word);
    if (!first) first = &rotated;
    upright.Add(rotated.upright);
  }
  if (!first || !geometry || !std::isfinite(first->spaceAngle)) return false;
  const CPdfiumRect& u = upright.Get();
  geometry->centre = first->UprightToPage(0.5f * (u.left + u.right), 0.5f * (u.bottom + u.top));
  geometry->width = u.right - u.left;
  geometry->height = u.top - u.bottom;
  geometry->angle = first->spaceAngle;
  return true;
}
