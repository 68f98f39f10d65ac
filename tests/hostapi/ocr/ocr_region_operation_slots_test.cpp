// Hosts call the region operation by slot: every operation must sit in the
// slot its header names.

#include <gtest/gtest.h>

#include "api/public/ocr_region_operation.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;

TEST(OcrRegionOperationSlots, OperationsSitInTheirSlots) {
  ExpectSlots({
      SLOT(IOcrRegionOperation, Apply, 5),
      SLOT(IOcrRegionOperation, PrePerform, 6),
      SLOT(IOcrRegionOperation, RestorePageRegion, 7),
      SLOT(IOcrRegionOperation, Preview, 8),
  });
}

}  // namespace
