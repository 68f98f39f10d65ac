// The objects through which the block analysis sees a page: pieces of
// text, run elements, the run builder, cell and rectangle regions and
// grid tables.

#include <gtest/gtest.h>

#include <string>

#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_text_fixture.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/page_run_builder.h"
#include "textedit/layout/engine/page_run_element.h"
#include "textedit/layout/engine/page_text_piece.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/regions/cell_region.h"
#include "textedit/layout/regions/grid_table_regions.h"
#include "textedit/layout/regions/rect_region.h"

namespace textedit {
namespace {

// Helvetica as /F1, and as /F2 with the letter A renamed to a glyph name
// that maps to no Unicode.
const char* kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    " /F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica"
    " /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [65 /zz123] >> >> >> >>";

// The page is kept next to the piece because the piece is made from an object belonging to that
// page. Members are destroyed in reverse order, so the piece goes before the page does.
struct OnePiece {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<CPageTextPiece> piece;
};

// The piece of the page's first object, made as the layout pass makes it
// (identity frame: horizontal text).
OnePiece PieceOf(const std::string& content) {
  OnePiece p;
  p.loaded = model_test::LoadPage(model_test::OnePagePdf(content, kResources));
  auto objects = p.loaded->Objects();
  // Content that yields no page object leaves the piece null. The ASSERT_TRUE with which each
  // caller begins then ends that test before the piece is used.
  if (objects.empty()) return p;
  CTextObjectEntry entry;
  entry.object = objects[0];
  // A number that does not come from the content, so reading 7 back through GetOrderIndex shows
  // that the piece took it from the entry.
  entry.order = 7;
  p.piece = CPageTextPiece::Create(entry, CPdfiumMatrix());
  return p;
}

TEST(PageTextPiece, MeasuresItsObject) {
  auto p = PieceOf("BT /F1 10 Tf 100 700 Td (Hello) Tj ET");
  ASSERT_TRUE(p.piece);
  EXPECT_EQ(p.piece->GetText(), L"Hello");
  EXPECT_EQ(p.piece->GetCharCount(), 5);
  EXPECT_EQ(p.piece->GetOrderIndex(), 7);
  // Five characters, so no single code is kept and 0 is reported. The next test has the
  // one-character pieces for which a code does remain.
  EXPECT_EQ(p.piece->GetCharCode(), 0u);
  // Helvetica 10: "Hello" advances 22.78, the digit zero 5.56.
  EXPECT_NEAR(p.piece->GetCharWidth(), 22.78f / 5, 0.01f);
  EXPECT_NEAR(p.piece->GetSpaceWidth(), 5.56f, 0.01f);
  EXPECT_NEAR(p.piece->GetOrigin().x, 100.0f, 0.01f);
  EXPECT_NEAR(p.piece->GetOrigin().y, 700.0f, 0.01f);
  // The box follows the glyphs and not the pen, hence the wide tolerance. The right edge below is
  // the origin plus the advance: 100 + 22.78 = 122.78.
  EXPECT_NEAR(p.piece->GetBox()->left, 100.0f, 1.0f);
  EXPECT_NEAR(p.piece->GetRect()->right, 122.78f, 0.5f);
  EXPECT_NEAR(p.piece->GetTextStyle()->fontSize, 10.0f, 1e-4f);
  EXPECT_FALSE(p.piece->IsEdgeLine());
  p.piece->SetEdgeLine(true);
  EXPECT_TRUE(p.piece->IsEdgeLine());
}

// Both question marks read the same as text, and only the code separates them: 0x3F is the
// character itself, while 0x41 is the letter A (65) that /F2 renames. A letter with a usable
// Unicode value reports 0.
TEST(PageTextPiece, OneCharacterPiecesKeepTheirCodeOnlyAsQuestionMarks) {
  const struct {
    const char* show;
    const wchar_t* text;
    uint32_t code;
  } cases[] = {
      {"(?) Tj", L"?", 0x3F},    // a real question mark
      {"/F2 10 Tf (A) Tj", L"?", 0x41},  // a glyph name without Unicode
      {"(A) Tj", L"A", 0},
  };
  for (const auto& c : cases) {
    // The case's operators come after the /F1 selection, so a case that names /F2 itself overrides
    // it and the others stay with /F1.
    auto p = PieceOf(std::string("BT /F1 10 Tf 100 700 Td ") + c.show + " ET");
    ASSERT_TRUE(p.piece) << c.show;
    EXPECT_EQ(p.piece->GetText(), c.text) << c.show;
    EXPECT_EQ(p.piece->GetCharCode(), c.code) << c.show;
  }
}

TEST(PageTextPiece, DigitWidthFarBelowThePitchIsRaisedToAQuarterOfIt) {
  // Character spacing 100 makes the pitch about 70.
  auto p = PieceOf("BT /F1 10 Tf 100 Tc 20 700 Td (abc) Tj ET");
  ASSERT_TRUE(p.piece);
  EXPECT_GT(p.piece->GetCharWidth(), 50.0f);
  // The letters advance 5.56 + 5.56 + 5.00 = 16.12 and the two gaps between them add 200, so the
  // pitch is 216.12 / 3, about 72. A quarter of that is 18, well above the digit's 5.56, so the
  // quarter is what the piece reports.
  EXPECT_NEAR(p.piece->GetSpaceWidth(), 0.25f * p.piece->GetCharWidth(), 1e-3f);
}

TEST(AnalysisRegions, RectRegionIdIsTheLowWordOfTheLevel) {
  CFrameRegion record;
  record.SetRect(CPdfiumRect::FromLRBT(10, 50, 20, 60));
  // The high word holds 1 and the low word 7. An id taken from the whole value would be
  // 4294967303, which does not fit in 32 bits.
  record.SetLevel((int64_t{1} << 32) | 7);
  const CRectRegion region(record);
  EXPECT_EQ(region.GetId(), 7);
  EXPECT_EQ(region.GetKind(), analysis::kRectRegionKind);
  // FromLRBT takes left, right, bottom, top, so the right edge is the second argument, 50.
  EXPECT_EQ(region.GetRect().right, 50.0f);
  // All 64 bits of -1 are set, so its low word is all ones too and reads as -1 again when signed.
  record.SetLevel(-1);
  EXPECT_EQ(CRectRegion(record).GetId(), -1);
}

// The id is given separately from the cell, so a region with a null cell still answers GetId and
// GetKind. Only its rectangle falls back to zeros.
TEST(AnalysisRegions, CellRegionWithoutCellHasTheZeroRectangle) {
  const CCellRegion region(nullptr, 3);
  EXPECT_EQ(region.GetKind(), analysis::kCellRegionKind);
  EXPECT_EQ(region.GetId(), 3);
  const CPdfiumRect r = region.GetRect();
  EXPECT_EQ(r.left, 0.0f);
  EXPECT_EQ(r.right, 0.0f);
  EXPECT_EQ(r.top, 0.0f);
}

// A null table behaves as one with no cells, which puts even index 0 out of range: a null region
// and an empty rectangle, with no exception.
TEST(AnalysisRegions, GridTableOutsideItsCellsGivesNothing) {
  CGridTableRegions none(nullptr);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(none.GetCell(0), nullptr);
  EXPECT_TRUE(none.GetCellRect(0).IsEmpty());
}

TEST(AnalysisRegions, GridTableMakesEachCellRegionOnce) {
  // lo-report's table is a ruled grid.
  auto loaded = model_test::LoadCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(loaded->Platform());
  CPageGridAnalyzer grids(loaded->Platform(), nullptr);
  grids.Analyze(20);
  const CPageGrid* table = nullptr;
  for (const auto& g : grids.grids) {
    // Entries of the list may be null and are passed over. The loop does not stop at a match, so
    // the last grid with two cells or more is the one used.
    if (g && g->cells.size() >= 2) table = g.get();
  }
  ASSERT_NE(table, nullptr);
  CGridTableRegions set(table);
  const int32_t n = set.GetCount();
  EXPECT_EQ(n, static_cast<int32_t>(table->cells.size()));
  const auto first = set.GetCell(0);
  ASSERT_TRUE(first);
  // The same shared pointer must come back the second time. A region made afresh on each call
  // would have equal values but fail this comparison.
  EXPECT_EQ(set.GetCell(0), first);
  EXPECT_EQ(first->GetKind(), analysis::kCellRegionKind);
  // The id is the group id of the table, not the index of the cell within it.
  EXPECT_EQ(first->GetId(), table->groupId);
  EXPECT_EQ(first->GetRect().left, table->cells[0].GetRect().left);
  EXPECT_EQ(set.GetCellRect(n - 1).top, table->cells[static_cast<size_t>(n - 1)].GetRect().top);
  // Below the range, exactly one past its end, and far beyond it: each gives the null region and
  // the empty rectangle.
  for (int32_t bad : {-1, n, 1 << 30}) {
    EXPECT_EQ(set.GetCell(bad), nullptr) << bad;
    EXPECT_TRUE(set.GetCellRect(bad).IsEmpty()) << bad;
  }
}

TEST(PageRunElement, SpaceItemWithoutFrameBoxHasTheZeroRectangle) {
  CTextRun space;
  space.width = 3.0f;
  // The run has a width and a start point but no frame box. The zero rectangle checked below shows
  // that neither of the two is used to make one up.
  space.startPoint = CPdfiumPoint(100, 200);
  CScaleRecord scale;
  InitCachedScaleRecord(&scale, false, 0.5f, 0.12f);
  CPageRunElement element(&space, CPdfiumMatrix(), &scale);
  const CPdfiumRect r = *element.GetRect();
  EXPECT_EQ(r.left, 0.0f);
  EXPECT_EQ(r.right, 0.0f);
  EXPECT_EQ(r.bottom, 0.0f);
  EXPECT_EQ(r.top, 0.0f);
  EXPECT_EQ(element.GetOrderKey(), 0);
  EXPECT_TRUE(element.IsBlank());
  EXPECT_EQ(element.GetSize(), 0.0f);
  // The element lives on the stack, so the shared pointer gets a deleter that does nothing. The
  // default one would call delete on a local variable.
  EXPECT_EQ(GetElement(std::shared_ptr<analysis::CRunElement>(&element, [](analysis::CRunElement*) {})), &space);
}

TEST(PageRunBuilder, LinePiecesBecomeWordsAndSpaceItemsItHandsOver) {
  // At size 10 "two" advances 2.78 + 7.22 + 5.56 = 15.56 and ends near 115.56, while "words"
  // starts at 120. The gap of about 4.4 is what stands between the two words.
  auto loaded = model_test::LoadPage(model_test::OnePagePdf(
      "BT /F1 10 Tf 100 700 Td (two) Tj 20 0 Td (words) Tj ET", model_test::kHelveticaResources));
  std::vector<std::shared_ptr<analysis::CTextPiece>> pieces;
  uint32_t order = 1;
  for (CPdfiumPageObject* object : loaded->Objects()) {
    CTextObjectEntry entry;
    entry.object = object;
    entry.order = order++;
    pieces.push_back(CPageTextPiece::Create(entry, CPdfiumMatrix()));
  }
  ASSERT_EQ(pieces.size(), 2u);
  CPageRunBuilder builder;
  std::vector<std::shared_ptr<analysis::CRunElement>> runs;
  // An empty line of pieces counts as success and adds no run.
  EXPECT_TRUE(builder.BuildRuns({}, &runs));
  EXPECT_TRUE(runs.empty());
  ASSERT_TRUE(builder.BuildRuns(pieces, &runs));
  std::wstring texts;
  // Runs without text are written as "_", so that space items show up in the joined string.
  for (const auto& run : runs) texts += (run->GetText().empty() ? L"_" : run->GetText()) + L"|";
  // A space item follows the last word as well, so the words are at indices 0 and 2. The order
  // keys checked next are those of the pieces they came from.
  EXPECT_EQ(texts, L"two|_|words|_|");
  EXPECT_EQ(runs[0]->GetOrderKey(), 1);
  EXPECT_EQ(runs[2]->GetOrderKey(), 2);
  EXPECT_FALSE(runs[0]->IsBlank());
  EXPECT_NEAR(runs[0]->GetSize(), 10.0f, 1e-4f);
  CTextRun* word = GetElement(runs[0]);
  ASSERT_NE(word, nullptr);
  // Adopt passes ownership of the very run that the element refers to. The builder then no longer
  // holds it, so asking a second time gives null.
  std::unique_ptr<CTextRun> adopted = builder.Adopt(word);
  EXPECT_EQ(adopted.get(), word);
  EXPECT_EQ(builder.Adopt(word), nullptr);
}

}  // namespace
}  // namespace textedit
