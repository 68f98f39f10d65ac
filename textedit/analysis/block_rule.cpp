/*
 * Turns rule scores into whole numbers between -100 and 100.
 */
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

int32_t ConvertRuleScore(float v) {
  if (std::isnan(v)) return 0;
  // Nearly any fraction moves away from zero: 2.3 becomes 3.29 and gives 3, and -0.2 becomes -1.19
  // and gives -1.
  const float shifted = v > 0.0f ? v + 0.99f : v - 0.99f;
  const float t = std::trunc(shifted);
  // The range is checked before the cast, because converting a float that does not fit the integer
  // type is undefined.
  if (t > 100.0f) return 100;
  if (t < -100.0f) return -100;
  return static_cast<int32_t>(t);
}

int32_t ClampRuleScore(int32_t score) { return score > 100 ? 100 : (score < -100 ? -100 : score); }

}  // namespace textedit::analysis
