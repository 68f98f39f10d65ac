// Hosts call the watermark creator and the objects it makes by slot: every
// operation must sit in the slot its header names.

#include <gtest/gtest.h>

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_font_match.h"
#include "api/public/pdf_text_piece.h"
#include "api/public/pdf_watermark_creator.h"
#include "api/public/pdf_watermark_source.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;

// Pins vtable positions: a pair of interface method and number goes into ExpectSlots for each
// operation listed, and a method found elsewhere fails the test. The three tests take the creator
// with its text pieces and font matches, then the sources, then the contents, and share no state.
// A virtual method's slot follows from its place in the declaration, so adding, removing or moving
// one shifts the methods declared after it, and hosts built against the old numbers would then
// call the wrong operation.
TEST(WatermarkOptionSlotOrder, CreatorPiecesAndFontMatches) {
  // The creator's factories are listed without a gap from 5 to 18, while the pieces are sampled at
  // chosen points. A shift ahead of a sampled method moves its number and shows up here.
  ExpectSlots({
      SLOT(IPdfWatermarkCreator, CreateLiteralTextPiece, 5),  SLOT(IPdfWatermarkCreator, CreateNumberFieldPiece, 6),
      SLOT(IPdfWatermarkCreator, CreateDateGroup, 7),         SLOT(IPdfWatermarkCreator, CreateBatesGroup, 8),
      SLOT(IPdfWatermarkCreator, CreatePageGroup, 9),         SLOT(IPdfWatermarkCreator, CreateTextSource, 10),
      SLOT(IPdfWatermarkCreator, CreateFormSource, 11),       SLOT(IPdfWatermarkCreator, CreateImageSource, 12),
      SLOT(IPdfWatermarkCreator, CreatePathSource, 13),       SLOT(IPdfWatermarkCreator, CreateBackgroundContent, 14),
      SLOT(IPdfWatermarkCreator, CreateBatesContent, 15),     SLOT(IPdfWatermarkCreator, CreateHeaderFooterContent, 16),
      SLOT(IPdfWatermarkCreator, CreateWatermarkSettings, 17), SLOT(IPdfWatermarkCreator, CreateTextPieceGroup, 18),
      SLOT(IPdfTextPiece, GetPieceType, 5),                   SLOT(IPdfTextPiece, IsEqual, 7),
      SLOT(IPdfLiteralTextPiece, GetText, 9),                 SLOT(IPdfNumberFieldPiece, GetWidth, 12),
      SLOT(IPdfTextPieceGroup, SetPieces, 8),                 SLOT(IPdfTextPieceGroup, SetDisplayPieces, 11),
      SLOT(IPdfFontMatch, GetFont, 5),                        SLOT(IPdfFontMatch, GetByteName, 7),
  });
}

TEST(WatermarkOptionSlotOrder, Sources) {
  // Sibling interfaces reuse numbers: the text, form and path sources all go on at slot 8, right
  // after the shared IsEqual in slot 7. One method added to the shared part would therefore move
  // the slots of all these sources by one.
  ExpectSlots({
      SLOT(IPdfWatermarkSource, GetSourceType, 5),            SLOT(IPdfWatermarkSource, IsEqual, 7),
      SLOT(IPdfWatermarkTextSource, SetAlign, 8),             SLOT(IPdfWatermarkTextSource, GetUnderlineDashes, 19),
      SLOT(IPdfWatermarkTextSource, GetColor, 23),            SLOT(IPdfWatermarkTextSource, GetFillColor, 31),
      SLOT(IPdfWatermarkTextSource, SetFontName, 33),         SLOT(IPdfWatermarkFormSource, GetKind, 8),
      SLOT(IPdfWatermarkFormSource, SetStream, 10),           SLOT(IPdfWatermarkFormSource, Validate, 15),
      SLOT(IPdfWatermarkFormSource, SetPageObjects, 17),      SLOT(IPdfWatermarkImageSource, GetBitmap, 11),
      SLOT(IPdfWatermarkPathSource, GetPath, 8),              SLOT(IPdfWatermarkPathSource, SetColor, 11),
  });
}

TEST(WatermarkOptionSlotOrder, Contents) {
  // Two branches go on after GetCustomData in slot 14, so GetOpacity and GetMargins both sit in
  // 15. Further down, GetOnTop in 29 follows GetSource in 28, and GetDigitCount in 46 follows
  // GetStartNumber in 45.
  ExpectSlots({
      SLOT(IPdfMargins, GetLeft, 5),                          SLOT(IPdfMargins, GetUnit, 9),
      SLOT(IPdfArtifactContent, GetContentType, 5),           SLOT(IPdfArtifactContent, SetPages, 9),
      SLOT(IPdfArtifactContent, Clone, 10),                   SLOT(IPdfArtifactContent, GetCustomData, 14),
      SLOT(IPdfWatermarkContentBase, GetOpacity, 15),         SLOT(IPdfWatermarkContentBase, SetAlignment, 22),
      SLOT(IPdfWatermarkContentBase, GetSource, 28),          SLOT(IPdfWatermarkSettings, GetOnTop, 29),
      SLOT(IPdfWatermarkSettings, SetTileYStep, 38),          SLOT(IPdfHeaderFooterContentBase, GetMargins, 15),
      SLOT(IPdfHeaderFooterContentBase, GetHeaderLeft, 25),   SLOT(IPdfHeaderFooterContentBase, SetWaisterRight, 42),
      SLOT(IPdfHeaderFooterContentBase, GetStartNumber, 45),  SLOT(IPdfBatesContent, GetDigitCount, 46),
      SLOT(IPdfBatesContent, SetSuffix, 53),                  SLOT(IPdfBatesContent, GetDecrement, 57),
  });
}

}  // namespace
