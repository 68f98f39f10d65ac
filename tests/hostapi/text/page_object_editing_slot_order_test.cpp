// Hosts call the text page's page-object slots, the page-content form and
// read their own path styles by slot: each operation sits in the slot its
// header names.

#include <gtest/gtest.h>

#include "api/public/pdf_page_content_form.h"
#include "api/public/pdf_path_style.h"
#include "api/public/pdf_text_page.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;

// Numbers the run without a gap from 27 to 51. The entry at 27 lies just below the range in the
// test's name and pins where that range begins. A virtual method added in the middle of the
// interface moves those after it: one put before SetPathStyle would push it from 31 to 32 and
// GetPageObjects from 51 to 52, so a host built against the old order would call the wrong method.
TEST(PageObjectEditingSlotOrder, TextPageSlots28To51) {
  ExpectSlots({
      SLOT(IPdfTextPage, CreateRangeGeometry, 27),         SLOT(IPdfTextPage, InsertImageObject, 28),
      SLOT(IPdfTextPage, ReplaceImage, 29),                SLOT(IPdfTextPage, InsertPathObject, 30),
      SLOT(IPdfTextPage, SetPathStyle, 31),                SLOT(IPdfTextPage, RemovePageObject, 32),
      SLOT(IPdfTextPage, TransformPageObject, 33),         SLOT(IPdfTextPage, TranslatePageObject, 34),
      SLOT(IPdfTextPage, ScalePageObject, 35),             SLOT(IPdfTextPage, RotatePageObject, 36),
      SLOT(IPdfTextPage, SkewPageObject, 37),              SLOT(IPdfTextPage, FlipPageObjectVertically, 38),
      SLOT(IPdfTextPage, FlipPageObjectHorizontally, 39),  SLOT(IPdfTextPage, CropPageObject, 40),
      SLOT(IPdfTextPage, PastePageObject, 41),             SLOT(IPdfTextPage, SetPageObjectAlpha, 42),
      SLOT(IPdfTextPage, BringToFront, 43),                SLOT(IPdfTextPage, SendToBack, 44),
      SLOT(IPdfTextPage, BringForward, 45),                SLOT(IPdfTextPage, SendBackward, 46),
      SLOT(IPdfTextPage, BringTextBlockToFront, 47),       SLOT(IPdfTextPage, SendTextBlockToBack, 48),
      SLOT(IPdfTextPage, BringTextBlockForward, 49),       SLOT(IPdfTextPage, SendTextBlockBackward, 50),
      SLOT(IPdfTextPage, GetPageObjects, 51),
  });
}

// The form's reserved entries hold places: Reserved7 and Reserved12 are pinned at both ends, so
// dropping one between them would pull GetAreaObjects from 13 to 12.
TEST(PageObjectEditingSlotOrder, PageContentFormAndPathStyle) {
  // The path style is implemented by the host and called by the library. GetLineWidth and
  // GetMiterLimit both take nothing and return a float, so swapping slots 10 and 11 would still
  // compile, and a host built earlier would have its width read as the miter limit.
  ExpectSlots({
      SLOT(IPdfPageContentForm, SetFormXObject, 5), SLOT(IPdfPageContentForm, GetFormXObject, 6),
      SLOT(IPdfPageContentForm, Reserved7, 7),      SLOT(IPdfPageContentForm, Reserved12, 12),
      SLOT(IPdfPageContentForm, GetAreaObjects, 13),
      SLOT(IPdfPathStyle, GetDashCount, 5),         SLOT(IPdfPathStyle, GetDashArray, 6),
      SLOT(IPdfPathStyle, GetDashPhase, 7),         SLOT(IPdfPathStyle, GetLineCap, 8),
      SLOT(IPdfPathStyle, GetLineJoin, 9),          SLOT(IPdfPathStyle, GetLineWidth, 10),
      SLOT(IPdfPathStyle, GetMiterLimit, 11),       SLOT(IPdfPathStyle, GetMask, 12),
      SLOT(IPdfPathStyle, GetFillColor, 13),        SLOT(IPdfPathStyle, GetStrokeColor, 14),
      SLOT(IPdfPathStyle, GetFillMode, 15),         SLOT(IPdfPathStyle, GetStroke, 16),
  });
}

}  // namespace
