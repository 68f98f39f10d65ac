// The writers are called by slot: every operation of the export interfaces
// must sit in the slot its header names. The slot of a virtual member is
// read from its member pointer (Itanium C++ ABI: 1 + the byte offset in
// the virtual table).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "layout/export/layout_target.h"
#include "layout/export/sheet_targets.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;


// Pins the virtual table order of the target, page and group interfaces. No writer is built here.
// With 8-byte pointers, slot n reads as the member pointer value 1 + 8 * n, so AddTextLine of
// ILayoutPage in slot 16 gives 129. Slots follow the order of declaration, so a virtual member
// inserted or removed ahead of others shifts them, while one added after the last leaves the
// listed numbers alone.
TEST(SlotOrder, LayoutTargetPageAndGroup) {
  // ILayoutPage has its readers in slots 0 to 7 and the matching setters in the same order in 8 to
  // 15, so a setter sits eight slots after its reader: GetBottomMargin 4, SetBottomMargin 12. The
  // group does not follow the page's order: the page has AddPicture before AddShape (17, 18), the
  // group AddShape before AddPicture (7, 8). Without Reserved4 and Reserved5 the group's
  // AddTextLine would move from 6 to 4.
  ExpectSlots({
      SLOT(ILayoutTarget, StartPage, 0),        SLOT(ILayoutTarget, PointsToUnits, 1),
      SLOT(ILayoutTarget, FontSizeToUnits, 2),  SLOT(ILayoutTarget, ColorComponent, 3),
      SLOT(ILayoutTarget, PointsToTextUnits, 4), SLOT(ILayoutTarget, TextUnitsPerPoint, 5),
      SLOT(ILayoutTarget, UnitsPerPoint, 6),    SLOT(ILayoutTarget, GetLayoutFamily, 7),
      SLOT(ILayoutTarget, GetKind, 8),          SLOT(ILayoutTarget, GetMaxPageSize, 9),
      SLOT(ILayoutTarget, GetMinPageSize, 10),

      SLOT(ILayoutPage, GetPageSize, 0),        SLOT(ILayoutPage, GetLeftMargin, 1),
      SLOT(ILayoutPage, GetTopMargin, 2),       SLOT(ILayoutPage, GetRightMargin, 3),
      SLOT(ILayoutPage, GetBottomMargin, 4),    SLOT(ILayoutPage, GetHeaderDistance, 5),
      SLOT(ILayoutPage, GetFooterDistance, 6),  SLOT(ILayoutPage, IsVertical, 7),
      SLOT(ILayoutPage, SetPageSize, 8),        SLOT(ILayoutPage, SetLeftMargin, 9),
      SLOT(ILayoutPage, SetTopMargin, 10),      SLOT(ILayoutPage, SetRightMargin, 11),
      SLOT(ILayoutPage, SetBottomMargin, 12),   SLOT(ILayoutPage, SetHeaderDistance, 13),
      SLOT(ILayoutPage, SetFooterDistance, 14), SLOT(ILayoutPage, SetVertical, 15),
      SLOT(ILayoutPage, AddTextLine, 16),       SLOT(ILayoutPage, AddPicture, 17),
      SLOT(ILayoutPage, AddShape, 18),          SLOT(ILayoutPage, AddGroup, 19),
      SLOT(ILayoutPage, AddTextFrame, 20),      SLOT(ILayoutPage, AddTable, 21),
      SLOT(ILayoutPage, AddWordRun, 22),

      SLOT(ILayoutGroup, SetBounds, 0),         SLOT(ILayoutGroup, GetBounds, 1),
      SLOT(ILayoutGroup, GetZOrder, 2),         SLOT(ILayoutGroup, SetZOrder, 3),
      SLOT(ILayoutGroup, Reserved4, 4),         SLOT(ILayoutGroup, Reserved5, 5),
      SLOT(ILayoutGroup, AddTextLine, 6),       SLOT(ILayoutGroup, AddShape, 7),
      SLOT(ILayoutGroup, AddPicture, 8),        SLOT(ILayoutGroup, Finish, 9),
  });
}

// Pins the text interfaces, from lines and boxes down to run and paragraph properties. Some slot
// numbers are skipped, such as 1, 2, 5, 7 and 10 of ITextLineTarget. A skipped slot is not checked
// by name, but the entries after it still fix how many slots come before them: dropping slot 5
// there would bring SetRotation from 6 to 5 and fail the test.
TEST(SlotOrder, TextObjects) {
  // ITextLineTarget, IWriterParagraph, IBoxTarget and ITextFrameTarget agree on SetBounds in slot
  // 0 and SetZOrder in slot 3. NewRun has no such common place: it is 5 on a paragraph but 4 on a
  // hyperlink. The Frame and Box forms of space before, left indent and right indent are
  // neighbours (7 and 8, 12 and 13, 14 and 15), but those of line spacing are not: 6 for the
  // frame, 10 for the box.
  ExpectSlots({
      SLOT(ITextLineTarget, SetBounds, 0),        SLOT(ITextLineTarget, SetZOrder, 3),
      SLOT(ITextLineTarget, NewParagraph, 4),     SLOT(ITextLineTarget, SetRotation, 6),
      SLOT(ITextLineTarget, SetVertical, 8),      SLOT(ITextLineTarget, SetFillColor, 9),
      SLOT(ITextLineTarget, SetRuleColor, 11),    SLOT(ITextLineTarget, SetRuleWidth, 12),

      SLOT(IWriterParagraph, SetBounds, 0),       SLOT(IWriterParagraph, SetZOrder, 3),
      SLOT(IWriterParagraph, NewProperties, 4),   SLOT(IWriterParagraph, NewRun, 5),
      SLOT(IWriterParagraph, NewHyperlink, 6),    SLOT(IWriterParagraph, Finish, 8),

      SLOT(IWriterHyperlink, NewRun, 4),          SLOT(IWriterHyperlink, SetTarget, 6),
      SLOT(IWriterHyperlink, SetColor, 7),
      SLOT(IWriterRun, NewProperties, 0),         SLOT(IWriterRun, SetText, 1),

      SLOT(IRunProperties, SetBold, 0),           SLOT(IRunProperties, SetColor, 2),
      SLOT(IRunProperties, SetBackgroundColor, 3), SLOT(IRunProperties, SetItalic, 4),
      SLOT(IRunProperties, SetStrike, 5),         SLOT(IRunProperties, SetFontName, 7),
      SLOT(IRunProperties, SetSpacing, 8),        SLOT(IRunProperties, SetFontSize, 9),
      SLOT(IRunProperties, SetUnderline, 10),     SLOT(IRunProperties, SetVerticalAlign, 12),
      SLOT(IRunProperties, SetBaselineShift, 13),
      SLOT(IRunProperties, SetShadow, 14),        SLOT(IRunProperties, SetScale, 16),

      SLOT(IParagraphProperties, SetAlignment, 0),        SLOT(IParagraphProperties, SetFrameLineSpacing, 6),
      SLOT(IParagraphProperties, SetFrameSpaceBefore, 7), SLOT(IParagraphProperties, SetBoxSpaceBefore, 8),
      SLOT(IParagraphProperties, SetBoxLineSpacing, 10),  SLOT(IParagraphProperties, SetFrameLeftIndent, 12),
      SLOT(IParagraphProperties, SetBoxLeftIndent, 13),   SLOT(IParagraphProperties, SetFrameRightIndent, 14),
      SLOT(IParagraphProperties, SetBoxRightIndent, 15),  SLOT(IParagraphProperties, SetRightToLeft, 16),
      SLOT(IParagraphProperties, SetFirstLineIndent, 17), SLOT(IParagraphProperties, SetNumbering, 18),
      SLOT(IParagraphProperties, SetBullet, 19),

      SLOT(IBoxTarget, SetBounds, 0),             SLOT(IBoxTarget, SetZOrder, 3),
      SLOT(IBoxTarget, NewParagraph, 4),          SLOT(IBoxTarget, NewTable, 7),
      SLOT(IBoxTarget, SetTrailingSpace, 8),      SLOT(IBoxTarget, SetVertical, 9),
      SLOT(IBoxTarget, SetLineExtent, 10),
      SLOT(ITextFrameTarget, SetBounds, 0),       SLOT(ITextFrameTarget, SetZOrder, 3),
      SLOT(ITextFrameTarget, NewParagraph, 4),
      SLOT(IFrameParagraphTarget, GetBounds, 1),  SLOT(IFrameParagraphTarget, NewLineBox, 4),
  });
}

// Pins the table, picture, shape and word run interfaces. A name that recurs does not promise the
// same slot: SetBounds is in slot 0 of the table, picture, shape and word run targets but in slot
// 6 of ITableCellTarget, whose first slots hold the position, spans and merge marks. An expected
// number therefore has to come from the interface itself, not from a sibling.
TEST(SlotOrder, TablesPicturesShapesAndWordRuns) {
  // The cell's sides come in two orders: the borders run top, left, right, bottom (7 to 10), the
  // margin calls left, right, top, bottom (11 to 14). After NewParagraph in 17 the list jumps to
  // 21 and 23, so 18 to 20 and 22 are held by count alone. In IShapeTarget CurveTo (15) comes
  // before LineTo (16). IWordRunTarget has Finish in 11, ahead of SetText in 12: slots give
  // declaration order, not call order.
  ExpectSlots({
      SLOT(ITableTarget, SetBounds, 0),           SLOT(ITableTarget, SetRelativeBounds, 4),
      SLOT(ITableTarget, SetRowCount, 6),         SLOT(ITableTarget, SetColumnCount, 7),
      SLOT(ITableTarget, SetRowHeights, 8),       SLOT(ITableTarget, SetColumnWidths, 9),
      SLOT(ITableTarget, NewRow, 10),             SLOT(ITableTarget, Finish, 11),
      SLOT(ITableRowTarget, SetHeight, 0),        SLOT(ITableRowTarget, NewCell, 1),
      SLOT(ITableCellTarget, SetRow, 0),          SLOT(ITableCellTarget, SetColumn, 1),
      SLOT(ITableCellTarget, SetRowSpan, 2),      SLOT(ITableCellTarget, SetColumnSpan, 3),
      SLOT(ITableCellTarget, SetHorizontalMerge, 4), SLOT(ITableCellTarget, SetVerticalMerge, 5),
      SLOT(ITableCellTarget, SetBounds, 6),       SLOT(ITableCellTarget, SetTopBorder, 7),
      SLOT(ITableCellTarget, SetLeftBorder, 8),   SLOT(ITableCellTarget, SetRightBorder, 9),
      SLOT(ITableCellTarget, SetBottomBorder, 10), SLOT(ITableCellTarget, ClearLeftMargin, 11),
      SLOT(ITableCellTarget, ClearRightMargin, 12), SLOT(ITableCellTarget, ClearTopMargin, 13),
      SLOT(ITableCellTarget, ClearBottomMargin, 14), SLOT(ITableCellTarget, SetEmpty, 15),
      SLOT(ITableCellTarget, SetFillColor, 16),   SLOT(ITableCellTarget, NewParagraph, 17),
      SLOT(ITableCellTarget, SetTextRotation, 21), SLOT(ITableCellTarget, SetVertical, 23),

      SLOT(IPictureTarget, SetBounds, 0),         SLOT(IPictureTarget, GetBounds, 1),
      SLOT(IPictureTarget, GetZOrder, 2),         SLOT(IPictureTarget, SetZOrder, 3),
      SLOT(IPictureTarget, SetName, 6),           SLOT(IPictureTarget, SetImage, 7),

      SLOT(IShapeTarget, SetBounds, 0),           SLOT(IShapeTarget, SetZOrder, 3),
      SLOT(IShapeTarget, SetLineWidth, 6),        SLOT(IShapeTarget, SetLineCap, 7),
      SLOT(IShapeTarget, SetLineJoin, 8),         SLOT(IShapeTarget, SetDashStyle, 9),
      SLOT(IShapeTarget, SetFillColor, 10),       SLOT(IShapeTarget, SetFillOpacity, 11),
      SLOT(IShapeTarget, SetLineColor, 12),       SLOT(IShapeTarget, ClearPath, 13),
      SLOT(IShapeTarget, MoveTo, 14),             SLOT(IShapeTarget, CurveTo, 15),
      SLOT(IShapeTarget, LineTo, 16),             SLOT(IShapeTarget, ClosePath, 17),
      SLOT(IShapeTarget, Commit, 18),

      SLOT(IWordRunTarget, SetBounds, 0),         SLOT(IWordRunTarget, SetZOrder, 3),
      SLOT(IWordRunTarget, SetColor, 8),          SLOT(IWordRunTarget, SetOpacity, 9),
      SLOT(IWordRunTarget, Finish, 11),           SLOT(IWordRunTarget, SetText, 12),
      SLOT(IWordRunTarget, SetRotation, 13),      SLOT(IWordRunTarget, SetFontSize, 14),
      SLOT(IWordRunTarget, SetFontName, 15),      SLOT(IWordRunTarget, SetBold, 16),
      SLOT(IWordRunTarget, SetItalic, 17),
  });
}

// Pins the workbook side: sheets, rows, cells and the drawings on a sheet. Even an interface with
// a single entry is guarded: RegisterStyle in slot 1 fails as soon as the number of slots before
// it is no longer one. A virtual destructor counts too: this ABI gives it two entries, so
// declaring one ahead of CloseWorkbook would move that member from slot 0 to 2.
TEST(SlotOrder, SheetSide) {
  // ISheetRunProperties uses the same slots as IRunProperties for the names they share (SetBold 0,
  // SetColor 2, SetFontName 7), while ITextRun has its own numbering with SetBold in 4.
  // ISheetShapeTarget has the line, fill and path members it shares with IShapeTarget one slot
  // lower: SetLineWidth 5 against 6, ClosePath 16 against 17. Picture and text box agree on slots
  // 0 to 3, but the shape starts with SetBounds and has SetName in 2.
  ExpectSlots({
      SLOT(IWorkbookTarget, CloseWorkbook, 0),    SLOT(IWorkbookTarget, NewSheet, 1),
      SLOT(IWorkbookTarget, GetStyleRegistry, 2), SLOT(IWorkbookTarget, PointsToDrawingUnits, 3),
      SLOT(IWorkbookTarget, EndPage, 4),

      SLOT(ISheetWriter, Begin, 0),               SLOT(ISheetWriter, SetColumnWidth, 1),
      SLOT(ISheetWriter, UseDefaultColumnWidths, 2), SLOT(ISheetWriter, Merge, 3),
      SLOT(ISheetWriter, Finish, 4),              SLOT(ISheetWriter, OpenRow, 5),
      SLOT(ISheetWriter, AddPicture, 6),          SLOT(ISheetWriter, AddTextBox, 7),
      SLOT(ISheetWriter, AddShape, 8),            SLOT(ISheetWriter, EndRows, 9),
      SLOT(ISheetRowWriter, CreateRow, 0),        SLOT(ISheetRowWriter, Flush, 1),

      SLOT(ISheetRow, SetIndex, 0),               SLOT(ISheetRow, SetSpans, 1),
      SLOT(ISheetRow, SetHeight, 2),              SLOT(ISheetRow, CreateCell, 3),
      SLOT(ISheetCell, SetPosition, 0),           SLOT(ISheetCell, SetStyle, 1),
      SLOT(ISheetCell, NewRun, 2),                SLOT(ISheetCell, GetText, 3),
      SLOT(ISheetCell, GetFontId, 4),             SLOT(ISheetCell, SetNumber, 5),
      SLOT(ISheetCell, AppendText, 6),            SLOT(ISheetCell, FinishText, 7),
      SLOT(ITextRun, SetText, 0),                 SLOT(ITextRun, SetFontName, 1),
      SLOT(ITextRun, SetFontSize, 2),             SLOT(ITextRun, SetColor, 3),
      SLOT(ITextRun, SetBold, 4),                 SLOT(ITextRun, SetItalic, 5),
      SLOT(ITextRun, SetUnderline, 6),            SLOT(ITextRun, Commit, 7),
      SLOT(ICellStyleRegistry, RegisterStyle, 1),

      SLOT(ISheetPictureTarget, SetName, 0),      SLOT(ISheetPictureTarget, SetId, 1),
      SLOT(ISheetPictureTarget, SetAnchor, 2),    SLOT(ISheetPictureTarget, SetBounds, 3),
      SLOT(ISheetPictureTarget, SetImage, 5),
      SLOT(ISheetShapeTarget, SetBounds, 0),      SLOT(ISheetShapeTarget, SetName, 2),
      SLOT(ISheetShapeTarget, SetId, 3),          SLOT(ISheetShapeTarget, SetAnchor, 4),
      SLOT(ISheetShapeTarget, SetLineWidth, 5),   SLOT(ISheetShapeTarget, SetLineCap, 6),
      SLOT(ISheetShapeTarget, SetDashStyle, 8),   SLOT(ISheetShapeTarget, SetFillColor, 9),
      SLOT(ISheetShapeTarget, SetFillOpacity, 10), SLOT(ISheetShapeTarget, SetLineColor, 11),
      SLOT(ISheetShapeTarget, ClearPath, 12),     SLOT(ISheetShapeTarget, MoveTo, 13),
      SLOT(ISheetShapeTarget, CurveTo, 14),       SLOT(ISheetShapeTarget, LineTo, 15),
      SLOT(ISheetShapeTarget, ClosePath, 16),     SLOT(ISheetShapeTarget, EndPath, 17),
      SLOT(ISheetTextBoxTarget, SetName, 0),      SLOT(ISheetTextBoxTarget, SetId, 1),
      SLOT(ISheetTextBoxTarget, SetAnchor, 2),    SLOT(ISheetTextBoxTarget, SetBounds, 3),
      SLOT(ISheetTextBoxTarget, NewRun, 6),
      SLOT(ISheetTextBoxRun, NewRunProperties, 0), SLOT(ISheetTextBoxRun, AddText, 1),
      SLOT(ISheetRunProperties, SetBold, 0),      SLOT(ISheetRunProperties, SetColor, 2),
      SLOT(ISheetRunProperties, SetItalic, 4),    SLOT(ISheetRunProperties, SetFontName, 7),
      SLOT(ISheetRunProperties, SetFontSize, 9),  SLOT(ISheetRunProperties, SetUnderline, 10),
  });
}

}  // namespace
