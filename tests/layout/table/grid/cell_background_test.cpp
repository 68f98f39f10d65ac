// Cell backgrounds: cells take the colour of the last-painted fill behind
// them; fills inside a grid leave the run's copy of the object lists, never
// the page.

#include <gtest/gtest.h>

#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::BuildPdf;
using gridtest::CGridPage;
using gridtest::RuledTable;
using gridtest::StreamObject;
using gridtest::Text;

// A 3 x 2 table of 100 x 30 cells from (100, 100) to (400, 160).
const std::string kTable = RuledTable({100, 200, 300, 400}, {100, 130, 160});

struct CRun {
  // The text at (500, 700) lies clear of the table. It is there because a page without text is not
  // walked and would give no grid.
  explicit CRun(const std::string& content, const std::vector<std::string>& extra = {},
                std::string_view resources = gridtest::kTextResources)
      : page(BuildPdf(Text(500, 700) + content, "0 0 612 792", resources, extra)),
        pageObjects(page.page()->GetCount()),
        copyObjects(page.copy()->GetCount()),
        analyzer(page.Analyze(0x80)) {}
  uint32_t Fill(int row, int column) const {
    // Row 0 is the lowest row, y = 100 to 130 in kTable. The at(0) throws when no grid was found,
    // so tests that could lack one assert the grid count first.
    const CPageGrid& grid = *analyzer->grids.at(0);
    return grid.cells[static_cast<size_t>(grid.CellIndexAt(row, column))].fillColor;
  }
  // Objects gone from the copy.
  size_t Removed() const { return copyObjects - page.copy()->GetCount(); }

  // The declaration order matters: page is built first, the objects are counted next, and analyzer
  // comes last because its initialiser runs the analysis that takes fills out of the copy. Counted
  // after it, Removed() would give 0.
  CGridPage page;
  size_t pageObjects;
  size_t copyObjects;
  std::unique_ptr<CPageGridAnalyzer> analyzer;
};

TEST(CellBackgroundTest, AFillCoveringOneCellColoursItAndLeavesTheCopyOnly) {
  // The rectangle is exactly cell (0, 1), x = 200 to 300 and y = 100 to 130. The "0 g" sets the
  // fill colour back to black before the table is drawn.
  CRun run("0.5 g 200 100 100 30 re f 0 g " + kTable);
  ASSERT_EQ(run.analyzer->grids.size(), 1u);
  // Grey 0.5 is 127.5 of 255 and rounds to 0x80; the top byte is an opaque alpha. Cells without a
  // fill stay opaque white.
  EXPECT_EQ(run.Fill(0, 1), 0xFF808080u);
  EXPECT_EQ(run.Fill(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(run.Fill(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(run.Removed(), 1u);
  // The removal works on the copy alone, so the page's own list keeps its count.
  EXPECT_EQ(run.page.page()->GetCount(), run.pageObjects);
}

// Colouring and removal are separate decisions: a fill may colour a cell and stay in the copy, or
// leave the copy without colouring anything.
struct RemovalCase {
  const char* name;
  const char* fill;
  bool colours;  // cell (0, 1) gets the fill's colour
  bool removed;
};

class BackgroundRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(BackgroundRemovalTest, FillsLeaveTheCopyWhenMostlyInsideTheGrid) {
  const RemovalCase& c = GetParam();
  // Sets red before the case's own operators, so a cell that takes the fill's colour reads
  // 0xFFFF0000.
  CRun run(std::string("1 0 0 rg ") + c.fill + " 0 g " + kTable);
  ASSERT_EQ(run.analyzer->grids.size(), 1u) << c.name;
  EXPECT_EQ(run.Fill(0, 1), c.colours ? 0xFFFF0000u : 0xFFFFFFFFu) << c.name;
  // Two strokes that both stay give 0, like one fill that stays, so the flag describes the case as
  // a whole.
  EXPECT_EQ(run.Removed(), c.removed ? 1u : 0u) << c.name;
}

// The first fill is 40 of the cell's 100 units wide: too little to colour it, yet wholly inside
// the grid, so it goes. The next two both cover cell (0, 1) and differ only in their share inside
// the grid, which puts the limit for removal between 75 % and 88 %.
INSTANTIATE_TEST_SUITE_P(
    Fills, BackgroundRemovalTest,
    ::testing::Values(RemovalCase{"covers_40_percent", "200 100 40 30 re f", false, true},
                      // 340 x 60, of which 300 x 60 inside: 88 %.
                      RemovalCase{"mostly_inside", "100 100 340 60 re f", true, true},
                      // 400 x 60, of which 300 x 60 inside: 75 %.
                      RemovalCase{"three_quarters_inside", "100 100 400 60 re f", true, false},
                      // A stroke over the cell's sides draws the grid's rulings.
                      RemovalCase{"stroked_only", "1 0 0 RG 200 100 100 30 re S", false, true},
                      // Boxes stroked inside a cell (a comb field's) draw no
                      // ruling of the grid and stay to be drawn.
                      RemovalCase{"stroked_inside_a_cell", "1 0 0 RG 220 105 20 20 re S 240 105 20 20 re S", false,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellBackgroundTest, TheFillPaintedLastGivesTheColour) {
  // Red fits cell (0, 1) exactly; blue, painted later, reaches past it on all sides. Blue also
  // goes from the copy: 35 of its 40 units of height lie above the grid's lower edge at y = 100,
  // which is 87.5 % inside.
  CRun run("1 0 0 rg 200 100 100 30 re f 0 0 1 rg 190 95 120 40 re f 0 g " + kTable);
  EXPECT_EQ(run.Fill(0, 1), 0xFF0000FFu);
  EXPECT_EQ(run.Removed(), 2u);
}

TEST(CellBackgroundTest, APageWithoutGridsCollectsNothing) {
  CRun run("1 0 0 rg 200 100 100 30 re f");
  EXPECT_TRUE(run.analyzer->grids.empty());
  EXPECT_TRUE(run.analyzer->backgroundPaths.empty());
  // With no grid there is nothing to colour, and the method answers -1 when called again by hand.
  EXPECT_EQ(run.analyzer->AssignCellBackgrounds(), -1);
  EXPECT_EQ(run.Removed(), 0u);
}

TEST(CellBackgroundTest, FillsAfterTheFirstFormXObjectAreNotLookedAt) {
  // An empty form is enough: what counts is its place in the object list, between the table and
  // the fill.
  const std::vector<std::string> extra = {StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "")};
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X 4 0 R >> >>";
  // The same rectangle painted before the form would colour cell (0, 1) and be removed; here it
  // does neither.
  CRun run(kTable + "/X Do 1 0 0 rg 200 100 100 30 re f", extra, resources);
  ASSERT_EQ(run.analyzer->grids.size(), 1u);
  EXPECT_EQ(run.Fill(0, 1), 0xFFFFFFFFu);
  EXPECT_EQ(run.Removed(), 0u);
}

TEST(CellBackgroundTest, AFillInsideAFormLeavesTheFormsCopyNotTheDocumentsForm) {
  const std::vector<std::string> extra = {StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 612 792]",
                                                       "0.5 g 200 100 100 30 re f 0 g " + kTable)};
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X 4 0 R >> >>";
  // The page itself holds just the text and the form; the fill and the table are both in the
  // form's stream.
  CRun run("/X Do", extra, resources);
  ASSERT_EQ(run.analyzer->grids.size(), 1u);
  EXPECT_EQ(run.Fill(0, 1), 0xFF808080u);
  // Returns the object list of the first form in a page's list, or null when it has none.
  auto formOf = [](CPdfiumPageObjects* list) -> CPdfiumPageObjects* {
    for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      if (const CPdfiumFormObject* form = CPdfiumPageObjects::GetObjectAt(pos)->AsForm()) return form->GetForm();
    }
    return nullptr;
  };
  CPdfiumPageObjects* copied = formOf(run.page.copy());
  CPdfiumPageObjects* original = formOf(run.page.page());
  ASSERT_TRUE(copied && original);
  // Exactly one object is missing from the copied form. This needs the copy to have a form list of
  // its own; with a shared one both counts would fall together.
  EXPECT_EQ(copied->GetCount() + 1, original->GetCount());
}

TEST(CellBackgroundTest, AFillMeetingTwoGridsIsTakenOutOnce) {
  // Two tables side by side; one fill lies mostly in the first and reaches
  // into the second.
  const std::string second = RuledTable({450, 550, 650}, {100, 130, 160});
  // The fill runs from x = 110 to 470: 290 of its 360 units, about 81 %, lie in the first grid and
  // 20 in the second. The page is 700 wide because the second table ends at 650, beyond the usual
  // 612.
  CGridPage page(BuildPdf(Text(500, 700) + "1 0 0 rg 110 105 360 50 re f 0 g " + kTable + second,
                          "0 0 700 792"));
  const size_t before = page.copy()->GetCount();
  auto analyzer = page.Analyze(0x80);
  ASSERT_EQ(analyzer->grids.size(), 2u);
  // Both grids record the fill, so the removal has to cope with meeting the same path twice.
  EXPECT_EQ(analyzer->backgroundPaths[0].size(), analyzer->backgroundPaths[1].size());
  EXPECT_EQ(page.copy()->GetCount(), before - 1);
  // Asked again, the record of a path already gone does nothing.
  for (size_t g = 0; g < 2; ++g) {
    for (const CGridPathRecord& record : analyzer->backgroundPaths[g]) {
      EXPECT_FALSE(analyzer->RemoveGridPath(*analyzer->grids[g], record));
    }
  }
}

TEST(CellBackgroundTest, WithoutACopyTheDocumentsListsKeepEveryObject) {
  CGridPage page(BuildPdf(Text(500, 700) + "0.5 g 200 100 100 30 re f 0 g " + kTable));
  const size_t before = page.page()->GetCount();
  const CPdfiumMatrix identity;
  // Gets the page's own list and no SetObjectLists call, so there is no copy to take objects from.
  // Cells are still coloured, and the page's list stays whole.
  CPageGridAnalyzer analyzer(nullptr, page.page(), &identity, 0);
  ASSERT_EQ(analyzer.Analyze(0x80), 1);
  const CPageGrid& grid = *analyzer.grids.at(0);
  EXPECT_EQ(grid.cells[static_cast<size_t>(grid.CellIndexAt(0, 1))].fillColor, 0xFF808080u);
  EXPECT_EQ(page.page()->GetCount(), before);
}

}  // namespace
