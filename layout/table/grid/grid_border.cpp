#include "layout/table/grid/grid_border.h"

#include <cmath>

namespace {

// A dash longer than this makes the pattern a dash rather than a dot.
constexpr float kDotLength = 3.0f;

}  // namespace

int32_t DashStyleOf(const std::vector<float>& a) {
  switch (a.size()) {
    case 1:
      if (std::fabs(a[0]) <= 0.000001f) return 0;
      if (a[0] < 2.0f) return 2;
      if (a[0] < 8.0f) return 3;
      return 4;
    case 2:
      return a[0] > kDotLength || a[1] > kDotLength ? 1 : 2;
    case 3:
    case 4:
      return a[0] > kDotLength || a[2] > kDotLength ? 3 : 2;
    case 5:
    case 6:
      return a[0] > kDotLength || a[2] > kDotLength || a[4] > kDotLength ? 4 : 2;
    default:
      return 0;
  }
}
