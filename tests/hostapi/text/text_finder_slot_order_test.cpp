// Hosts call the text finders and the position list by slot: each operation
// sits in the slot its header names.

#include <gtest/gtest.h>

#include "api/public/pdf_page_text_finder.h"
#include "api/public/pdf_text_finder.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;

// Callers bound by slot number never see a method's name, so adding, removing or reordering a
// virtual method shifts the slots behind it and sends existing calls to the wrong function. The
// same operation has the same number in both finder interfaces, so a change to one has to be
// matched in the other.
TEST(TextFinderSlotOrder, FinderAndPositionList) {
  // ReservedSlot11 is checked like a real operation because it holds its place: without it Replace
  // would slide from 12 to 11 and ReplaceAll from 13 to 12.
  ExpectSlots({
      SLOT(IPdfTextFinder, Find, 5),
      SLOT(IPdfTextFinder, FindNext, 6),
      SLOT(IPdfTextFinder, FindPrevious, 7),
      SLOT(IPdfTextFinder, GetMatchQuadCount, 8),
      SLOT(IPdfTextFinder, GetMatchQuadRect, 9),
      SLOT(IPdfTextFinder, GetMatchText, 10),
      SLOT(IPdfTextFinder, ReservedSlot11, 11),
      SLOT(IPdfTextFinder, Replace, 12),
      SLOT(IPdfTextFinder, ReplaceAll, 13),
      SLOT(IPdfPageTextFinder, Find, 5),
      SLOT(IPdfPageTextFinder, FindNext, 6),
      SLOT(IPdfPageTextFinder, FindPrevious, 7),
      SLOT(IPdfPageTextFinder, GetMatchQuadCount, 8),
      SLOT(IPdfPageTextFinder, GetMatchQuadRect, 9),
      SLOT(IPdfPageTextFinder, GetMatchText, 10),
      SLOT(IPdfPageTextFinder, ReservedSlot11, 11),
      SLOT(IPdfPageTextFinder, Replace, 12),
      SLOT(IPdfPageTextFinder, ReplaceAll, 13),
      SLOT(IPdfTextPositionList, IsEmpty, 5),
      SLOT(IPdfTextPositionList, GetForwardEnumerator, 6),
      SLOT(IPdfTextPositionList, GetReverseEnumerator, 7),
      SLOT(IPdfTextPositionList, GetCount, 8),
      SLOT(IPdfTextPositionList, Clear, 9),
      SLOT(IPdfTextPositionList, SetAt, 10),
      SLOT(IPdfTextPositionList, InsertAt, 11),
      SLOT(IPdfTextPositionList, RemoveAt, 12),
  });
}

}  // namespace
