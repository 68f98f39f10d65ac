// Hosts call the range geometry, the decoration list, the character text
// page and the word segmenter by slot: each operation sits in the slot its
// header names.

#include <gtest/gtest.h>

#include "api/public/pdf_character_text_page.h"
#include "api/public/pdf_text_range_geometry.h"
#include "api/public/pdf_word_segmenter.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;

// A host compiled against the header calls by position in the virtual table. An operation inserted
// before GetText would move GetText from 9 to 10, and such a host would then reach the new one
// through slot 9.
TEST(RangeAndSegmenterSlotOrder, RangeGeometryAndDecorationList) {
  // In both interfaces the listed operations start at slot 5. ReservedSlot10 holds its place in
  // the table, which keeps GetUnderlines at 11 and the operations after it where they are.
  ExpectSlots({
      SLOT(IPdfTextRangeGeometry, GetPositionAtPoint, 5),
      SLOT(IPdfTextRangeGeometry, GetPositionNear, 6),
      SLOT(IPdfTextRangeGeometry, GetStartAndEnd, 7),
      SLOT(IPdfTextRangeGeometry, GetTextQuads, 8),
      SLOT(IPdfTextRangeGeometry, GetText, 9),
      SLOT(IPdfTextRangeGeometry, ReservedSlot10, 10),
      SLOT(IPdfTextRangeGeometry, GetUnderlines, 11),
      SLOT(IPdfTextRangeGeometry, GetStrikeOuts, 12),
      SLOT(IPdfTextRangeGeometry, HitTestPosition, 13),
      SLOT(IPdfTextRangeGeometry, HitTestPositionWithTolerance, 14),
      SLOT(IPdfDecorationList, IsEmpty, 5),
      SLOT(IPdfDecorationList, GetForwardEnumerator, 6),
      SLOT(IPdfDecorationList, GetReverseEnumerator, 7),
      SLOT(IPdfDecorationList, GetCount, 8),
  });
}

// The listed slots run without a gap, 5 to 16 for the character page and 5 to 9 for the segmenter.
// Swapping two neighbours in the header would still compile, and only these numbers would tell.
TEST(RangeAndSegmenterSlotOrder, CharacterTextPageAndWordSegmenter) {
  ExpectSlots({
      SLOT(IPdfCharacterTextPage, CountChars, 5),        SLOT(IPdfCharacterTextPage, GetUnicode, 6),
      SLOT(IPdfCharacterTextPage, GetFontSize, 7),       SLOT(IPdfCharacterTextPage, GetCharBox, 8),
      SLOT(IPdfCharacterTextPage, GetCharIndex, 9),      SLOT(IPdfCharacterTextPage, CountRects, 10),
      SLOT(IPdfCharacterTextPage, GetRect, 11),          SLOT(IPdfCharacterTextPage, GetText, 12),
      SLOT(IPdfCharacterTextPage, CountRectsInArea, 13), SLOT(IPdfCharacterTextPage, GetRectInArea, 14),
      SLOT(IPdfCharacterTextPage, GetTextInArea, 15),    SLOT(IPdfCharacterTextPage, GetCharIndexAtPos, 16),
      SLOT(IWordSegmenter, SetDictionary, 5),            SLOT(IWordSegmenter, AddDictionary, 6),
      SLOT(IWordSegmenter, SetRules, 7),                 SLOT(IWordSegmenter, Fork, 8),
      SLOT(IWordSegmenter, IsSame, 9),
  });
}

}  // namespace
