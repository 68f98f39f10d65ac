// Text frames: rotation from direction and vertical flag, the matrix into
// the upright layout space, the rotation on the displayed page, and the
// bounds updates from the words up.

#include <gtest/gtest.h>

#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/rotated_text_frame.h"
#include "layout/model/text_frame.h"
#include "tests/layout/model/page_fixture.h"

namespace {

using layout_test::LoadPage;
using layout_test::OnePagePdf;

// Without the vertical flag the rotation is direction times 90; with it 270 more, taken modulo
// 360, so a vertical frame of direction 1 gets 90 + 270 = 360, that is 0. Directions above 3 give
// 0 either way, which makes a rotation of 0 ambiguous: HasDirection() is what tells a real upright
// frame from one with no usable direction.
TEST(TextFrameTest, RotationFollowsDirectionAndVerticalFlag) {
  struct Case {
    bool vertical;
    uint32_t direction;
    int32_t rotation;
    bool hasDirection;
  };
  const Case cases[] = {
      {false, 0, 0, true},    {false, 1, 90, true},   {false, 2, 180, true}, {false, 3, 270, true},
      {true, 0, 270, true},   {true, 1, 0, true},     {true, 2, 90, true},   {true, 3, 180, true},
      {false, 4, 0, false},   {false, 5, 0, false},   {true, 4, 0, false},   {false, 0xFFFFFFFF, 0, false},
  };
  for (const Case& c : cases) {
    CTextFrame frame;
    frame.vertical = c.vertical;
    frame.direction = c.direction;
    EXPECT_EQ(frame.GetRotation(), c.rotation) << c.vertical << " " << c.direction;
    EXPECT_EQ(frame.HasDirection(), c.hasDirection) << c.vertical << " " << c.direction;
  }
  // This frame carries its own angle, which need not be a quarter turn. It reports no direction,
  // yet keeps the kind of a plain text frame, so code that switches on the kind handles both
  // alike.
  CRotatedTextFrame turned(45);
  EXPECT_EQ(turned.GetRotation(), 45);
  EXPECT_FALSE(turned.HasDirection());
  EXPECT_EQ(turned.GetKind(), LayoutItemKind::kTextFrame);
}

// The tolerance absorbs float rounding in the matrix. The message names the page point that went
// in, since the failing coordinate alone would not tell which case broke.
void ExpectMaps(const CPdfiumMatrix& m, float x, float y, float ex, float ey) {
  CPdfiumPoint p = m.Transform({x, y});
  EXPECT_NEAR(p.x, ex, 1e-3) << "(" << x << ", " << y << ")";
  EXPECT_NEAR(p.y, ey, 1e-3) << "(" << x << ", " << y << ")";
}

// Layout space has its origin at the upright text's top left with y growing downwards, so the
// matrix both turns and flips. The box starts away from the origin to make a forgotten offset show
// up.
TEST(TextFrameTest, RotationMatrixTurnsThePageBoxUpright) {
  // Box left 10, right 110, bottom 20, top 220: w 100, h 200.
  const CPdfiumRect box = CPdfiumRect::FromLRBT(10, 110, 20, 220);
  struct Case {
    int32_t angle;
    float x, y;    // page point
    float ex, ey;  // layout point
  };
  // The point (40, 70) lies 30 from the left, 70 from the right, 50 from the bottom and 150 from
  // the top. Each quarter turn picks two of these distances: angle 0 gives left and top (30, 150),
  // 90 bottom and left (50, 30), 180 right and bottom (70, 50), 270 top and right (150, 70). Any
  // other angle, -90 included, only shifts by the box's corner and gives (30, 50) with no flip, so
  // callers must bring angles into 0 to 270 first.
  const Case cases[] = {
      {0, 10, 220, 0, 0},     {0, 110, 20, 100, 200},  {0, 40, 70, 30, 150},
      {90, 40, 70, 50, 30},   {180, 40, 70, 70, 50},   {270, 40, 70, 150, 70},
      {45, 40, 70, 30, 50},   {-90, 40, 70, 30, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    ExpectMaps(BuildRotationMatrix(c.angle, box), c.x, c.y, c.ex, c.ey);
  }
  // The Letter page at angle 0: the top-left corner goes to the origin.
  const CPdfiumRect letter = CPdfiumRect::FromLRBT(0, 612, 0, 792);
  ExpectMaps(BuildRotationMatrix(0, letter), 0, 792, 0, 0);
  ExpectMaps(BuildRotationMatrix(0, letter), 612, 0, 612, 792);
}

// The expected matrices are built from the page's own box, so what is held here is which angle the
// frame passes on, and when it passes none at all.
TEST(TextFrameTest, FrameMatrixUsesThePageBoxAndTheFrameRotation) {
  auto loaded = LoadPage(OnePagePdf("", "<< >>", "/MediaBox [10 20 110 220]"));
  ASSERT_TRUE(loaded.page);
  CLayoutPage page;
  ASSERT_TRUE(page.Load(loaded.page, nullptr));
  CTextFrame frame;
  frame.direction = 1;
  EXPECT_EQ(frame.GetRotationMatrix(page), BuildRotationMatrix(90, page.GetPageSize()));
  // The same direction 1 now counts as 90 + 270 = 360, so the frame is upright and takes the
  // matrix for angle 0.
  frame.vertical = true;
  EXPECT_EQ(frame.GetRotationMatrix(page), BuildRotationMatrix(0, page.GetPageSize()));
  // Direction 5 also has rotation 0, but the result is the identity and not the matrix for angle
  // 0, which would still shift and flip the page.
  frame.direction = 5;
  EXPECT_TRUE(frame.GetRotationMatrix(page).IsIdentity());
  // 180 is an angle BuildRotationMatrix knows how to turn, yet the frame has no direction and so
  // stays in page coordinates.
  CRotatedTextFrame turned(180);
  EXPECT_TRUE(turned.GetRotationMatrix(page).IsIdentity());
}

// The expected value is the frame's rotation less the page's /Rotate, brought into 0 to 359.
// Direction 2 with /Rotate -450 gives 180 + 450 = 630, hence 270; direction 1 with /Rotate 180
// gives 90 - 180 = -90, hence 270 as well. Negative values and those beyond a full turn must both
// wrap.
TEST(TextFrameTest, RotationOnPageIsTheTurnAsShown) {
  struct Case {
    const char* rotate;
    uint32_t direction;
    int32_t expected;
  };
  // Text reading down a page shown a quarter turn clockwise reads right to
  // left (180); on a page shown three quarters clockwise it reads upright.
  const Case cases[] = {
      {"/Rotate 90", 3, 180}, {"/Rotate 270", 3, 0}, {"/Rotate -90", 0, 90}, {"/Rotate 450", 1, 0},
      {"/Rotate -450", 2, 270}, {"", 2, 180}, {"/Rotate 180", 1, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotate);
    auto loaded = LoadPage(OnePagePdf("", "<< >>", c.rotate));
    ASSERT_TRUE(loaded.page);
    CLayoutPage page;
    ASSERT_TRUE(page.Load(loaded.page, nullptr));
    CTextFrame frame;
    frame.direction = c.direction;
    EXPECT_EQ(GetFrameRotationOnPage(frame, page), c.expected);
  }
}

// Arguments run left, right, bottom, top as in FromLRBT. Only the box is set, because the bounds
// updates are checked on geometry alone.
std::unique_ptr<CTextWord> Word(float l, float r, float b, float t) {
  auto word = std::make_unique<CTextWord>();
  word->rect = CPdfiumRect::FromLRBT(l, r, b, t);
  return word;
}

// A column of two paragraphs: lines of words at the given boxes.
std::unique_ptr<CTextColumn> TwoParagraphColumn() {
  // The boxes of the lines, paragraphs and the column are left unset, so whatever the tests find
  // there was computed from the words.
  auto column = std::make_unique<CTextColumn>();
  auto first = std::make_unique<CTextParagraph>();
  auto line = std::make_unique<CTextLine>();
  line->words.push_back(Word(100, 120, 700, 710));
  line->words.push_back(Word(125, 150, 698, 711));
  first->lines.push_back(std::move(line));
  line = std::make_unique<CTextLine>();
  line->words.push_back(Word(100, 140, 680, 690));
  first->lines.push_back(std::move(line));
  auto second = std::make_unique<CTextParagraph>();
  line = std::make_unique<CTextLine>();
  // Entered right to left: normalised by the union.
  line->words.push_back(Word(160, 110, 660, 650));
  second->lines.push_back(std::move(line));
  column->paragraphs.push_back(std::move(first));
  column->paragraphs.push_back(std::move(second));
  return column;
}

// Each level is the union of the one below. The first line joins 100 to 120 and 125 to 150 across,
// and 700 to 710 and 698 to 711 up, giving (100, 150, 698, 711); the second paragraph then widens
// the column to 160 and lowers it to 650.
TEST(TextFrameTest, ColumnBoundsAreRebuiltFromTheWords) {
  auto column = TwoParagraphColumn();
  column->UpdateBounds();
  const CTextParagraph& first = *column->paragraphs.front();
  EXPECT_EQ(first.lines.front()->rect, CPdfiumRect::FromLRBT(100, 150, 698, 711));
  EXPECT_EQ(first.lines.back()->rect, CPdfiumRect::FromLRBT(100, 140, 680, 690));
  EXPECT_EQ(first.rect, CPdfiumRect::FromLRBT(100, 150, 680, 711));
  EXPECT_EQ(column->paragraphs.back()->rect, CPdfiumRect::FromLRBT(110, 160, 650, 660));
  EXPECT_EQ(column->rect, CPdfiumRect::FromLRBT(100, 160, 650, 711));

  // A column without paragraphs must lose its old box; keeping it would leave stale bounds after
  // its contents are removed.
  CTextColumn empty;
  empty.rect = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  empty.UpdateBounds();
  EXPECT_EQ(empty.rect, CPdfiumRect());
}

TEST(TextFrameTest, BandBoundsCoverOnlyTheGivenRange) {
  CTextFrame frame;
  for (int i = 0; i < 3; ++i) {
    auto band = std::make_shared<CTextBand>();
    band->columns.push_back(TwoParagraphColumn());
    // A box no union of these words could give, so an untouched band can be told from an updated
    // one.
    band->rect = CPdfiumRect::FromLRBT(-1, -1, -1, -1);
    frame.bands.push_back(band);
  }
  frame.bands[1]->columns.push_back(std::make_unique<CTextColumn>());
  // The end is exclusive: bands 0 and 1 are updated, band 2 is not. The columns' own boxes are
  // still unset here, so the update has to rebuild them from the words before uniting them.
  UpdateBandBounds(frame.bands.begin(), frame.bands.begin() + 2);
  EXPECT_EQ(frame.bands[0]->rect, CPdfiumRect::FromLRBT(100, 160, 650, 711));
  // The empty column's zero rectangle joins the union as it stands.
  EXPECT_EQ(frame.bands[1]->rect, CPdfiumRect::FromLRBT(0, 160, 0, 711));
  EXPECT_EQ(frame.bands[2]->rect, CPdfiumRect::FromLRBT(-1, -1, -1, -1));
}

// These bands and floating lines hold no words, only boxes set by hand, so ComputeBounds() is seen
// to unite the stored boxes without rebuilding them. Update the bands first when words have
// changed.
TEST(TextFrameTest, FrameBoundsUniteBandsAndFloatingLines) {
  CTextFrame frame;
  EXPECT_EQ(frame.ComputeBounds(), CPdfiumRect());

  // Only floating lines: their union, not a box reaching the origin.
  auto line = std::make_unique<CTextColumn>();
  line->rect = CPdfiumRect::FromLRBT(300, 400, 500, 520);
  frame.floatingLines.push_back(std::move(line));
  line = std::make_unique<CTextColumn>();
  line->rect = CPdfiumRect::FromLRBT(320, 350, 480, 490);
  frame.floatingLines.push_back(std::move(line));
  EXPECT_EQ(frame.ComputeBounds(), CPdfiumRect::FromLRBT(300, 400, 480, 520));

  auto band = std::make_shared<CTextBand>();
  band->rect = CPdfiumRect::FromLRBT(100, 200, 600, 700);
  frame.bands.push_back(band);
  EXPECT_EQ(frame.ComputeBounds(), CPdfiumRect::FromLRBT(100, 400, 480, 700));
  // The box shrinks back to the band's, so each call computes the union afresh.
  frame.floatingLines.clear();
  EXPECT_EQ(frame.ComputeBounds(), CPdfiumRect::FromLRBT(100, 200, 600, 700));
}

}  // namespace
