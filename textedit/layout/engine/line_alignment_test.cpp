/*
 * Compares one edge or the centre of two lines in a common frame, with a tolerance that grows with
 * their character pitch.
 */
#include "textedit/layout/engine/line_alignment_test.h"

#include <cmath>

#include "textedit/layout/engine/line_layout.h"

namespace textedit {

bool CLineAlignmentTest::Test(CEditLine* a, CEditLine* b) const {
  if (mode_ < kLeftEdges || mode_ > kCentres) return false;
  // The mean pitch times the factor: pitches 4 and 6 with factor 0.5 allow a difference below 2.5.
  const float tol = (GetLineCharPitch(a) + GetLineCharPitch(b)) * factor_ * 0.5f;
  const CPdfiumRect ra = GetLineBoundsInFrame(a, frame_);
  const CPdfiumRect rb = GetLineBoundsInFrame(b, frame_);
  switch (mode_) {
    case kLeftEdges:
      return std::fabs(ra.left - rb.left) < tol;
    case kRightEdges:
      return std::fabs(ra.right - rb.right) < tol;
    default:
      return std::fabs((ra.left + ra.right) * 0.5f - (rb.left + rb.right) * 0.5f) < tol;
  }
}

}  // namespace textedit
