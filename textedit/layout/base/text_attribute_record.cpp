/*
 * Converts size and base line between script positions, measuring both shifts on the unscripted
 * size so that a conversion can be undone.
 */
#include "textedit/layout/base/text_attribute_record.h"

namespace textedit {

void ConvertScriptPosition(CPdfiumPoint* point, float* size, uint32_t target, uint32_t current, bool vertical) {
  if (target == current || target > 2 || current > 2) return;
  const float k = kScriptSizeFactor, r = kSuperscriptShift, d = kSubscriptShift;
  float s = *size;
  float shift = 0.0f;
  if (current == 2) {
    if (target == 0) {
      // The size is restored first: 13 / 0.65 = 20, then the point rises by 0.141 x 20 = 2.82.
      s = s / k;
      shift = -d * s;
    } else {
      shift = (r - d) * s / k;
    }
  } else if (current == 1) {
    if (target == 0) {
      s = s / k;
      shift = -r * s;
    } else {
      shift = (d - r) * s / k;
    }
  } else {
    shift = (target == 2 ? d : r) * s;
    s = k * s;
  }
  *size = s;
  if (vertical) {
    point->x += shift;
  } else {
    point->y += shift;
  }
}

}  // namespace textedit
