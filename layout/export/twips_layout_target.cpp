/*
 * Turns points and 0..255 colour components into the integers of a writer that counts in twips,
 * keeping no state between calls; 12.5 points, for example, become 250 units.
 */
#include "layout/export/twips_layout_target.h"

#include <algorithm>
#include <cstdint>

#include "layout/export/unit_rounding.h"

namespace {

constexpr float kTwipsPerPoint = 20.0f;
constexpr int32_t kMaxPageTwips = 31680;
constexpr int32_t kMinPageTwips = 144;

}  // namespace

int32_t CTwipsLayoutTarget::PointsToUnits(float points) { return RoundHalfAway(points * kTwipsPerPoint); }

uint32_t CTwipsLayoutTarget::ColorComponent(int32_t component) {
  const int32_t value = std::clamp(component, 0, 255);
  // Dividing first makes 255 exactly 1.0 and so exactly 65535; the cast drops any fraction.
  return static_cast<uint32_t>(static_cast<double>(value) / 255.0 * 65535.0);
}

float CTwipsLayoutTarget::UnitsPerPoint() { return kTwipsPerPoint; }
uint32_t CTwipsLayoutTarget::GetLayoutFamily() { return kLayoutFamilyWordProcessing; }
int32_t CTwipsLayoutTarget::GetMaxPageSize() { return kMaxPageTwips; }
int32_t CTwipsLayoutTarget::GetMinPageSize() { return kMinPageTwips; }
