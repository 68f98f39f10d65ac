// Bad input: damaged corpus files, mutants of the mutation corpus and
// hostile in-memory pages all get a result within the analysis limits.

#include <gtest/gtest.h>

#include "layout/table/grid/grid_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/layout/table/grid/grid_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using gridtest::BuildPdf;
using gridtest::CGridPage;
using gridtest::StreamObject;
using gridtest::Text;

// Every run the library makes: page elements, form fields, text editing.
constexpr uint32_t kRunFlags[] = {0x80, 0x40, 0x14};

// Rulings and grid positions stay within their caps, and every position
// names a cell.
void AnalyzeWithinLimits(const CGridPage& page, uint32_t flags) {
  auto analyzer = page.Analyze(flags);
  EXPECT_LE(analyzer->horizontalRulings.size() + analyzer->verticalRulings.size(), grid_limits::kMaxRulings);
  for (const auto& grid : analyzer->grids) {
    EXPECT_LE(grid->cellMap.size(), grid_limits::kMaxGridPositions);
    // The size is cast to a signed type because the map may hold negative entries for rejected
    // positions. Compared as unsigned, a -2 would become a huge number and fail the check.
    for (int32_t index : grid->cellMap) EXPECT_LT(index, static_cast<int32_t>(grid->cells.size()));
  }
}

void AnalyzeEveryWay(const CGridPage& page) {
  for (uint32_t flags : kRunFlags) AnalyzeWithinLimits(page, flags);
}

TEST(GridDamageTest, DamagedCorpusFilesAreAnalysedWithoutHarm) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    const auto bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    const gridtest::OpenedDocument opened = gridtest::OpenBytes(bytes);
    // A file that cannot be opened counts as zero pages, so it passes as long as opening it
    // returns.
    const int pages = opened.document ? opened.document->GetPageCount() : 0;
    for (int p = 0; p < pages; ++p) {
      CGridPage page(bytes, p);
      // A damaged page may fail to load, and that is an accepted outcome. Only pages that load are
      // held to the limits.
      if (page.ok()) AnalyzeEveryWay(page);
    }
  }
}

TEST(GridMutationTest, MutantsOfTheMutationCorpusAreAnalysedInBoundedTime) {
  vantrel::testing::ForEachCorpusMutant(20, 5, [](const std::string&, const vantrel::testing::Mutant& mutant) {
    CGridPage page(mutant.bytes);
    // Mutants get the page-element run alone and not all three runs, which keeps the many analyses
    // affordable.
    if (page.ok()) AnalyzeWithinLimits(page, 0x80);
  });
}

// A hostile page analysed every way within the limits.
void ExpectBounded(const std::string& content, std::string_view mediaBox = "0 0 612 792",
                   const std::vector<std::string>& extra = {},
                   std::string_view resources = gridtest::kTextResources) {
  // The text object makes sure the page is walked, as the analysis passes over pages without text.
  // Unlike the damaged files, these pages are well formed enough that they must load.
  CGridPage page(BuildPdf(Text(10, 10) + content, mediaBox, resources, extra));
  ASSERT_TRUE(page.ok());
  AnalyzeEveryWay(page);
}

std::string N(int v) { return std::to_string(v); }

TEST(GridHostileTest, AHundredThousandHairlines) {
  std::string content = "0 w\n";
  for (int i = 0; i < 100000; ++i) {
    // The multipliers scatter the short lines over the page: i = 1 gives x = 119 and y = 209. The
    // products reach about 10 billion, too much for a 32-bit int, hence int64_t. Odd steps draw a
    // horizontal line and even steps a vertical one.
    const int x = static_cast<int>(int64_t{i} * 7919 % 600), y = static_cast<int>(int64_t{i} * 104729 % 780);
    content += i % 2 ? N(x) + " " + N(y) + " m " + N(x + 5) + " " + N(y) + " l S\n"
                     : N(x) + " " + N(y) + " m " + N(x) + " " + N(y + 5) + " l S\n";
  }
  ExpectBounded(content);
}

TEST(GridHostileTest, TwoThousandByTwoThousandCrossingRulings) {
  std::string content = "0 w\n";
  for (int i = 0; i < 2000; ++i) {
    const std::string at = std::to_string(1 + i);
    content += "1 " + at + " m 2001 " + at + " l S " + at + " 1 m " + at + " 2001 l S\n";
  }
  // The lines are 1 apart and would make a grid of 1999 x 1999, almost four million positions. The
  // page is a little larger than the grid so that the text lies clear of the lines.
  CGridPage page(BuildPdf(Text(2050, 2050) + content, "0 0 2100 2100"));
  ASSERT_TRUE(page.ok());
  auto analyzer = page.Analyze(0x14);
  // All the horizontal lines are still collected, so it is the limit on positions, and not the one
  // on rulings, that leaves the page without a grid.
  EXPECT_EQ(analyzer->horizontalRulings.size(), 2000u);
  // Too many positions for one grid: none is built.
  EXPECT_TRUE(analyzer->grids.empty());
}

TEST(GridHostileTest, TheRulingCapBoundsCrossingGroups) {
  // Far more long crossing lines than one run keeps.
  std::string content = "0 w\n";
  // Each horizontal crosses each vertical, 30,000 of either, so the possible crossings number 900
  // million. The cap on rulings must apply before lines are grouped to keep this bounded.
  for (int i = 0; i < 30000; ++i) content += "0 " + N(i) + " m 30000 " + N(i) + " l S\n";
  for (int i = 0; i < 30000; ++i) content += N(i) + " 0 m " + N(i) + " 30000 l S\n";
  ExpectBounded(content, "0 0 30001 30001");
}

TEST(GridHostileTest, TenThousandNestedBoxes) {
  std::string content;
  for (int i = 0; i < 10000; ++i) {
    // The step is small enough that the last box still has a size: an inset of 299.97 leaves a
    // width of 0.06 and a height of about 180. The two greys alternate, so a box differs in colour
    // from the one around it.
    const double inset = i * 0.03;
    content += (i % 2 ? "1 g " : "0.5 g ") + std::to_string(1 + inset) + " " + std::to_string(1 + inset) + " " +
               std::to_string(600 - 2 * inset) + " " + std::to_string(780 - 2 * inset) + " re f\n";
  }
  ExpectBounded(content);
}

TEST(GridHostileTest, FiftyThousandAndOneBoxes) {
  // Filled boxes apart from each other, then a set side by side in rows.
  std::string content = "0.5 g\n";
  // These 25,001 boxes are 12 apart and start at y = 1300. The 25,000 of the second set are only 2
  // apart and end at y = 1249, so the two sets do not touch.
  for (int i = 0; i < 25001; ++i) content += N(1 + (i % 200) * 20) + " " + N(1300 + (i / 200) * 20) + " 8 8 re f\n";
  for (int i = 0; i < 25000; ++i) content += N(1 + (i % 200) * 10) + " " + N(1 + (i / 200) * 10) + " 8 8 re f\n";
  ExpectBounded(content, "0 0 4100 4000");
}

TEST(GridHostileTest, TwoThousandAndOneSmallTables) {
  std::string content = "0.5 w\n";
  for (int i = 0; i < 2001; ++i) {
    // A table is 12 wide and the next starts 16 further on, which leaves a gap of 4 so that
    // neighbours stay separate tables. Forty fit in a row, and the last one ends at y = 813,
    // inside the page.
    const int x = 1 + (i % 40) * 16, y = 1 + (i / 40) * 16;
    content += gridtest::RuledTable({static_cast<float>(x), x + 6.0f, x + 12.0f},
                                    {static_cast<float>(y), y + 6.0f, y + 12.0f}, 0.5f);
  }
  ExpectBounded(content, "0 0 660 840");
}

TEST(GridHostileTest, ASelfDrawingForm) {
  // The form's own resources name the form again as /X, so following its content without a depth
  // limit would never end. Both references count on the first extra object getting number 4.
  const std::vector<std::string> extra = {
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 600 600] /Resources << /XObject << /X 4 0 R >> >>",
                   "0 w 10 10 m 200 10 l S 10 10 m 10 200 l S /X Do")};
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X 4 0 R >> >>";
  ExpectBounded("/X Do", "0 0 612 792", extra, resources);
}

TEST(GridHostileTest, AZeroSizeMediaBox) {
  // The table lies wholly outside a page box without area. The page must still load, and no
  // particular grid count is asked for.
  ExpectBounded(gridtest::RuledTable({100, 200, 300}, {100, 130, 160}), "0 0 0 0");
}

TEST(GridHostileTest, CoordinatesThatAreNotFiniteAreDropped) {
  // The matrix turns 1e20 into 1e50, beyond the float range of about 3.4e38, while the second
  // line's values stay just inside it. The ordinary table comes last and must still give its one
  // grid, so bad lines may not spoil the good ones.
  CGridPage page(BuildPdf(Text(10, 10) + "q 1e30 0 0 1e30 0 0 cm 0 0 m 1e20 0 l S 0 0 m 0 1e20 l S Q\n" +
                          "1e38 1e38 m 3e38 1e38 l S 1e38 1e38 2e38 1e38 re f\n" +
                          gridtest::RuledTable({100, 200, 300}, {100, 130, 160})));
  ASSERT_TRUE(page.ok());
  auto analyzer = page.Analyze(0x00);
  for (const CRulingLine& line : analyzer->horizontalRulings.Lines()) EXPECT_TRUE(line.IsFinite());
  for (const CRulingLine& line : analyzer->verticalRulings.Lines()) EXPECT_TRUE(line.IsFinite());
  EXPECT_EQ(analyzer->grids.size(), 1u);
}

TEST(GridHostileTest, SinglePointAndDegeneratePaths) {
  // The paths are a lone move, lines that end where they start, a closed single point and a
  // rectangle of size zero, painted by stroke, fill or both. None has a length or direction from
  // which to make a ruling.
  ExpectBounded("100 100 m S 100 100 m 100 100 l S 100 100 m h f 200 200 0 0 re f 300 300 m 300 300 l 300 300 l h B\n");
}

}  // namespace
