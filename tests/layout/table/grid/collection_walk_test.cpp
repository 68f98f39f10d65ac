// The collection walk over hand-written pages: which objects give rulings,
// boxes and large areas, in normal, page-element and form-field mode.

#include <gtest/gtest.h>

#include "layout/table/grid/page_grid_analyzer.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace {

using gridtest::BuildPdf;
using gridtest::CGridPage;
using gridtest::StreamObject;
using gridtest::Text;

std::unique_ptr<CPageGridAnalyzer> Walk(const std::string& content, uint32_t flags,
                                       const std::vector<std::string>& extra = {},
                                       std::string_view resources = gridtest::kTextResources) {
  // Adds a text object away from the drawings, since a page without text is not walked. The page
  // lives only until this function returns, so a test that needs it afterwards builds its own
  // CGridPage.
  CGridPage page(BuildPdf(Text(500, 700) + content, "0 0 612 792", resources, extra));
  EXPECT_TRUE(page.ok());
  return page.Analyze(flags);
}

TEST(CollectionWalkTest, APageWithoutTextIsNotWalked) {
  // Built without Walk, which would add a text object. The ruled table would otherwise give
  // rulings.
  CGridPage page(BuildPdf(gridtest::RuledTable({100, 200, 300}, {100, 150, 200})));
  auto analyzer = page.Analyze(0x80);
  EXPECT_TRUE(analyzer->horizontalRulings.empty());
  const CPdfiumMatrix identity;
  CPageGridAnalyzer again(nullptr, page.page(), &identity, 0);
  again.SetObjectLists(page.copy());
  // A page without text is not an error: the result is 1, the same as for a page on which a grid
  // is found.
  EXPECT_EQ(again.Analyze(0x80), 1);
}

TEST(CollectionWalkTest, EveryHairlineSegmentOfALineIsASourceOfItsRuling) {
  // Each row line drawn cell by cell: three paths per line.
  std::string content;
  for (int y : {100, 150, 200}) {
    // Segments 100 to 200, 200 to 300 and 300 to 400 meet end to end, so each row line can join
    // into one ruling from 100 to 400.
    for (int x : {100, 200, 300}) {
      content += std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 100) + " " +
                 std::to_string(y) + " l S\n";
    }
  }
  auto analyzer = Walk(content, 0x80);
  const auto& h = analyzer->horizontalRulings.Lines();
  ASSERT_EQ(h.size(), 3u);
  for (const CRulingLine& line : h) {
    EXPECT_EQ(line.start, 100);
    EXPECT_EQ(line.end, 400);
    EXPECT_EQ(line.halfWidth, 0.5f);  // the default line width 1
    // Sources are looked up by the ruling's id, not by its place in the list. The joined ruling
    // must still know all three of its paths.
    ASSERT_NE(analyzer->FindSources(line.id), nullptr);
    EXPECT_EQ(analyzer->FindSources(line.id)->size(), 3u);
  }
}

struct FillCase {
  const char* name;
  const char* content;
  size_t horizontal;
  float halfWidth;
};

class ThinFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ThinFillTest, ThinFillsBecomeRulingsWhenSolidOrThinEnough) {
  const FillCase& c = GetParam();
  // Both modes must agree on thin fills, so each case runs twice with the same expectations.
  for (uint32_t flags : {0x00u, 0x80u}) {
    auto analyzer = Walk(c.content, flags);
    // Asserted and not just expected, because the next check reads the first ruling.
    ASSERT_EQ(analyzer->horizontalRulings.size(), c.horizontal) << c.name << " flags " << flags;
    if (c.horizontal) {
      // A fill's ruling has half the fill's thickness as half width: 0.5 high gives 0.25.
      EXPECT_FLOAT_EQ(analyzer->horizontalRulings[0].halfWidth, c.halfWidth) << c.name;
    }
  }
}

// Grey 0.988 is nearly white, 252 of 255. At 2 units thick such a fill still counts as a ruling,
// at 4 it does not; its half width of 0 is then never compared.
INSTANTIATE_TEST_SUITE_P(Fills, ThinFillTest,
                         ::testing::Values(FillCase{"black_200x05", "0 g 100 100 200 0.5 re f", 1, 0.25f},
                                           FillCase{"near_white_200x2", "0.988 g 100 100 200 2 re f", 1, 1.0f},
                                           FillCase{"near_white_200x4", "0.988 g 100 100 200 4 re f", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionWalkTest, AWhiteFillIsABoxOnlyOverAColouredArea) {
  // The white rectangle lies wholly inside the grey one, so both are boxes. Alone on the bare
  // page, below, the same white rectangle gives none.
  auto over = Walk("0.5 g 50 50 300 200 re f 1 g 100 100 80 20 re f", 0x00);
  EXPECT_EQ(over->boxes.size(), 2u);
  auto bare = Walk("1 g 100 100 80 20 re f", 0x00);
  EXPECT_TRUE(bare->boxes.empty());
}

TEST(CollectionWalkTest, ImagesBecomeRulingsOrLargeAreasBySize) {
  // A one-pixel grey image, scaled to its size on the page by the matrix put before it. The space
  // after \x80 is needed: it ends the escape, which would otherwise take in the E of "EI" as
  // another hex digit.
  const std::string image = " cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q\n";
  // 0.8 wide and 300 high from (100, 100): thin enough for a vertical ruling from 100 to 400 with
  // half width 0.4.
  auto thin = Walk("q 0.8 0 0 300 100 100" + image, 0x00);
  ASSERT_EQ(thin->verticalRulings.size(), 1u);
  EXPECT_NEAR(thin->verticalRulings[0].halfWidth, 0.4f, 1e-5);
  EXPECT_EQ(thin->verticalRulings[0].start, 100);
  EXPECT_EQ(thin->verticalRulings[0].end, 400);
  auto large = Walk("q 150 0 0 150 100 100" + image, 0x00);
  ASSERT_EQ(large->largeAreas.size(), 1u);
  EXPECT_EQ(large->largeAreas[0].colour, 0u);
  // At 20 x 20 the image is too thick for a ruling and too small for a large area, so it leaves no
  // trace in either.
  auto small = Walk("q 20 0 0 20 100 100" + image, 0x00);
  EXPECT_TRUE(small->largeAreas.empty());
  EXPECT_TRUE(small->verticalRulings.empty() && small->horizontalRulings.empty());
}

TEST(CollectionWalkTest, RulingsInsideFormsComeUnderTheFormMatrixUnlessFormsAreSkipped) {
  // The form's matrix moves its content 100 to the right, so the line from 10 to 210 must come out
  // as 110 to 310.
  const std::vector<std::string> extra = {
      StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 500 500] /Matrix [1 0 0 1 100 0]",
                   "10 20 m 210 20 l S")};
  const std::string resources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                                "/XObject << /X 4 0 R >> >>";
  auto walked = Walk("/X Do", 0x00, extra, resources);
  ASSERT_EQ(walked->horizontalRulings.size(), 1u);
  EXPECT_EQ(walked->horizontalRulings[0].start, 110);
  EXPECT_EQ(walked->horizontalRulings[0].end, 310);
  const auto* sources = walked->FindSources(walked->horizontalRulings[0].id);
  ASSERT_NE(sources, nullptr);
  ASSERT_EQ(walked->walkLayers.size(), 2u);
  // Layer 0 is the page and layer 1 the form. A source names its layer, whose matrix takes the
  // form's coordinates to the page.
  EXPECT_EQ((*sources)[0].layerIndex, 1u);
  EXPECT_EQ(walked->walkLayers[1].matrix, CPdfiumMatrix(1, 0, 0, 1, 100, 0));

  // Flag 0x04 leaves forms out, and the page has no other line.
  auto skipped = Walk("/X Do", 0x04, extra, resources);
  EXPECT_TRUE(skipped->horizontalRulings.empty());
}

// With half the width of 0.2 taken off, the start at 0.05 becomes -0.05, which rounds outward to
// -1. Only the mode of flag 0x80 drops the line for this; without flags it stays a ruling.
TEST(CollectionWalkTest, PageElementModeSkipsObjectsStrayingOffThePage) {
  // Rounded outward, the stroke's box sticks out one unit on the left.
  auto off = Walk("0.2 w 0.05 300 m 200 300 l S", 0x80);
  EXPECT_TRUE(off->horizontalRulings.empty());
  auto plain = Walk("0.2 w 0.05 300 m 200 300 l S", 0x00);
  EXPECT_EQ(plain->horizontalRulings.size(), 1u);
}

TEST(CollectionWalkTest, FormModeTurnsAWhiteFieldOnAGreyPanelIntoFourRulings) {
  // The panel spans 50 to 450 by 50 to 350 and gives no ruling of its own. The four expected ones
  // are the sides of the white field, 100 to 250 by 100 to 120.
  auto analyzer = Walk("0.8 g 50 50 400 300 re f 1 g 100 100 150 20 re f", 0x40);
  EXPECT_TRUE(analyzer->boxes.empty());
  const auto& h = analyzer->horizontalRulings.Lines();
  const auto& v = analyzer->verticalRulings.Lines();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].position, 100);
  EXPECT_EQ(h[1].position, 120);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].position, 100);
  EXPECT_EQ(v[1].position, 250);
  // The ruling comes from the side of a box and not from a drawn line, so its one source has a
  // null position.
  EXPECT_EQ(analyzer->FindSources(h[0].id)->front().position, nullptr);
}

TEST(CollectionWalkTest, CountsTextObjectsMeetingARectangle) {
  auto analyzer = Walk(Text(100, 100) + Text(300, 300), 0x00);
  // Three and not two: Walk puts its own text at (500, 700).
  EXPECT_EQ(analyzer->textObjects.size(), 3u);
  EXPECT_EQ(analyzer->CountTextObjectsInRect(CPdfiumRect::FromLRBT(90, 120, 90, 120)), 1u);
  EXPECT_EQ(analyzer->CountTextObjectsInRect(CPdfiumRect::FromLRBT(0, 612, 0, 792)), 3u);
  EXPECT_EQ(analyzer->CountTextObjectsInRect(CPdfiumRect::FromLRBT(0, 10, 0, 10)), 0u);
}

}  // namespace
