/*
 * Holds one shared set of function pointers, null until SetUpwardMakers replaces it.
 */
#include "hostapi/base/upward_makers.h"

namespace {
UpwardMakers& Makers() {
  static UpwardMakers makers;
  return makers;
}
}  // namespace

void SetUpwardMakers(const UpwardMakers& makers) { Makers() = makers; }

const UpwardMakers& GetUpwardMakers() { return Makers(); }
