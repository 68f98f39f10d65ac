// Hosts call the comparison's interfaces by slot.

#include <gtest/gtest.h>

#include "api/public/pdf_document_compare.h"
#include "tests/support/slot_of.h"

namespace {

TEST(CompareSlotOrder, InterfacesKeepTheirSlots) {
  // In all four interfaces the listed methods begin at slot 5 and run on without gaps. Inserting,
  // removing or reordering a virtual method shifts those after it: one placed before GetKind would
  // move CompareDetails from 11 to 12, and a host built for the old layout would then call the
  // wrong function. Changing a number here to make the test pass breaks such hosts.
  vantrel::testing::ExpectSlots({
      SLOT(IPdfDocumentCompare, Compare, 5),
      SLOT(IPdfCompareOptions, GetCompareText, 5),
      SLOT(IPdfCompareOptions, GetIgnoreTextStyle, 6),
      SLOT(IPdfCompareOptions, GetIgnoreTextPosition, 7),
      SLOT(IPdfCompareOptions, GetTextGranularity, 8),
      SLOT(IPdfCompareOptions, GetComparePaths, 9),
      SLOT(IPdfCompareOptions, GetSkipPathDetails, 10),
      SLOT(IPdfCompareOptions, GetCompareImages, 11),
      SLOT(IPdfCompareOptions, GetSkipImageDetails, 12),
      SLOT(IPdfCompareResult, GetKind, 5),
      SLOT(IPdfCompareResult, GetContentKind, 6),
      SLOT(IPdfCompareResult, GetOldQuad, 7),
      SLOT(IPdfCompareResult, GetNewQuad, 8),
      SLOT(IPdfCompareResult, GetOldPageIndex, 9),
      SLOT(IPdfCompareResult, GetNewPageIndex, 10),
      SLOT(IPdfCompareResult, CompareDetails, 11),
      SLOT(IPdfCompareResults, IsEmpty, 5),
      SLOT(IPdfCompareResults, GetForwardEnumerator, 6),
      SLOT(IPdfCompareResults, GetReverseEnumerator, 7),
      SLOT(IPdfCompareResults, GetCount, 8),
  });
}

}  // namespace
