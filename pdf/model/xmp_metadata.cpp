/*
 * Tests a date-time for being unset by comparing it with a value-initialised one.
 */
#include "pdf/model/xmp_metadata.h"

bool CXmpDateTime::IsZero() const {
  return *this == CXmpDateTime{};
}
