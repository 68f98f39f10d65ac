// The answers of the three box kinds: border width and colour, fill colour
// and alpha, tightness, sources and top order.

#include <gtest/gtest.h>

#include "layout/table/ruled/nested_box.h"
#include "layout/table/ruled/path_box.h"
#include "layout/table/ruled/ruling_box.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/layout/table/ruled/ruled_fixture.h"

namespace {

using ruled_test::RuledPage;

// 0x00BBGGRR of a colour; -1 for none.
int64_t Rgb(const CPdfiumColor* color) { return color ? static_cast<int64_t>(color->GetRGBValue()) : -1; }

// The /ca entry is the alpha for fills, not strokes. On a scale of 255, 0.5 gives 127.5, expected
// as 128, and 0.001 gives 0.255, expected as 0.
const char* kAlphaResources = "<< /ExtGState << /Half << /ca 0.5 >> /Clear << /ca 0.001 >> >> >>";

TEST(RuledBoxTest, APathBoxAnswersFromItsPath) {
  struct Case {
    const char* name;
    const char* content;
    float borderWidth;
    int64_t border;
    int64_t fill;
    uint32_t alpha;
  };
  // Colours are expected as 0x00BBGGRR, so the red of "1 0 0" is 0x0000FF. The matrix case draws a
  // 1-point stroke at scale 2 and expects 2. A path that is only filled has a border colour but a
  // border width of 0.
  const Case cases[] = {
      {"stroked", "1 0 0 RG 2 w 10 10 100 50 re S", 2.0f, 0x0000FF, -1, 255},
      {"stroked through a scaling matrix", "2 0 0 2 0 0 cm 1 w 10 10 100 50 re S", 2.0f, 0x000000, -1, 255},
      {"filled: the fill colour borders it", "0 0 1 rg 10 10 100 50 re f", 0.0f, 0xFF0000, 0xFF0000, 255},
      {"filled and stroked", "0 1 0 RG 0 0 1 rg 3 w 10 10 100 50 re B", 3.0f, 0x00FF00, 0xFF0000, 255},
      {"half transparent fill", "/Half gs 0 0 1 rg 10 10 100 50 re f", 0.0f, 0xFF0000, 0xFF0000, 128},
      {"a fill alpha rounding to 0 is no fill", "/Clear gs 0 0 1 rg 10 10 100 50 re f", 0.0f, 0xFF0000, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trailing 41 must come back as the top order of the page's only path.
    RuledPage page(c.content, kAlphaResources, "", {}, 41);
    ASSERT_EQ(page.page().pathElements.size(), 1u);
    const CPathBox box(page.page().pathElements[0]);
    EXPECT_FLOAT_EQ(box.GetBorderWidth(), c.borderWidth);
    EXPECT_EQ(Rgb(box.GetBorderColor()), c.border);
    EXPECT_EQ(Rgb(box.GetFillColor()), c.fill);
    EXPECT_EQ(box.GetFillAlpha(), c.alpha);
    EXPECT_TRUE(box.IsTightFrame());
    EXPECT_EQ(box.GetTopOrder(), 41u);
    EXPECT_EQ(box.GetSources().size(), 1u);
    EXPECT_FALSE(box.nonPlainBorder);
  }
  // Drawn with lines instead of re, and with an extra point at (60, 60) in the middle of its upper
  // side, which makes the border count as non-plain.
  RuledPage drawn("10 10 m 110 10 l 110 60 l 60 60 l 10 60 l h S");
  ASSERT_EQ(drawn.page().pathElements.size(), 1u);
  EXPECT_TRUE(CPathBox(drawn.page().pathElements[0]).nonPlainBorder);

  // A box without a path must still answer: no colour, no sources, order 0, but an alpha of 255.
  const CPathBox empty(nullptr);
  EXPECT_EQ(empty.GetBorderWidth(), 0.0f);
  EXPECT_EQ(empty.GetBorderColor(), nullptr);
  EXPECT_EQ(empty.GetFillAlpha(), 255u);
  EXPECT_EQ(empty.GetTopOrder(), 0u);
  EXPECT_TRUE(empty.GetSources().empty());
}

std::shared_ptr<CRuledLine> Ruling(const std::shared_ptr<CPathElement>& source, float l, float r, float b, float t) {
  auto ruling = std::make_shared<CRuledLine>();
  ruling->rect = CPdfiumRect::FromLRBT(l, r, b, t);
  // The direction follows from the longer extent, so a square rectangle would count as vertical.
  ruling->horizontal = r - l > t - b;
  ruling->sources.push_back(source);
  return ruling;
}

TEST(RuledBoxTest, ARulingBoxIsTightWhileNoRulingRunsOnByAPoint) {
  RuledPage page("1 0 0 RG 0 w 0 0 m 1 0 l S 0 0 m 1 0 l S 0 0 m 1 0 l S 0 0 m 1 0 l S");
  ASSERT_EQ(page.page().pathElements.size(), 4u);
  const auto& e = page.page().pathElements;
  // Raising the third source above the others shows that the top order is the highest among the
  // four rulings, not that of the first or last.
  e[2]->orderNumber = 90;
  struct Case {
    float overrun;
    bool tight;
  };
  // The limit itself still counts as tight: 1.0 passes and 1.01 does not.
  for (const Case c : {Case{0.0f, true}, Case{0.99f, true}, Case{1.0f, true}, Case{1.01f, false}}) {
    SCOPED_TRACE(c.overrun);
    // A 100 x 50 box whose upper ruling runs `overrun` past its right side.
    CRulingBox box(CPdfiumRect::FromLRBT(100, 200, 300, 350), Ruling(e[0], 100, 200 + c.overrun, 349.5f, 350.5f),
                   Ruling(e[1], 100, 200, 299, 301), Ruling(e[2], 99.75f, 100.25f, 300, 350),
                   Ruling(e[3], 199.75f, 200.25f, 300, 350));
    EXPECT_EQ(box.IsTightFrame(), c.tight);
    // The paths are hairlines, so the rulings' extents count: 350.5 - 349.5 = 1 for the upper, 301
    // - 299 = 2 for the lower and 0.5 for each side, with a mean of 1.
    EXPECT_FLOAT_EQ(box.GetBorderWidth(), (1 + 2 + 0.5f + 0.5f) / 4);
    EXPECT_EQ(Rgb(box.GetBorderColor()), 0x0000FF);
    EXPECT_EQ(box.GetFillColor(), nullptr);
    EXPECT_EQ(box.GetFillAlpha(), 255u);
    EXPECT_EQ(box.GetTopOrder(), 90u);
    // The sources follow the order upper, lower, left, right.
    EXPECT_EQ(box.GetSources(), (std::vector<std::shared_ptr<CPathElement>>{e[0], e[1], e[2], e[3]}));
  }
  // One missing ruling, here the lower, is enough to lose tightness, width, sources and top order,
  // although the other three are present.
  CRulingBox open(CPdfiumRect::FromLRBT(100, 200, 300, 350), Ruling(e[0], 100, 200, 350, 350), nullptr,
                  Ruling(e[2], 100, 100, 300, 350), Ruling(e[3], 200, 200, 300, 350));
  EXPECT_FALSE(open.IsTightFrame());
  EXPECT_EQ(open.GetBorderWidth(), 0.0f);
  EXPECT_TRUE(open.GetSources().empty());
  EXPECT_EQ(open.GetTopOrder(), 0u);
}

// A ruling box's border is as thick as its rules are drawn: a stroked
// line's width, a filled bar's narrow side. Merged rulings whose paths lie
// a little apart span more than any of them (here 1.8 points across four
// strokes of 0.4): that extent made a frame of thin rules print four times
// too thick. Hairlines give no width, and the extent stands in.
TEST(RuledBoxTest, ARulingBoxsBorderIsAsThickAsItsRulesAreDrawn) {
  RuledPage page("0.4 w 0 0 m 1 0 l S 0 0 m 1 0 l S 0 0 m 1 0 l S 0 0 m 1 0 l S 10 10 50 0.6 re f");
  const auto& e = page.page().pathElements;
  ASSERT_EQ(e.size(), 5u);
  // Two strokes merged into one ruling: its rectangle is 349.1 to 350.9, 1.8 high, while both
  // sources are 0.4 wide.
  auto merged = Ruling(e[0], 100, 200, 349.1f, 350.9f);
  merged->sources.push_back(e[1]);
  CRulingBox box(CPdfiumRect::FromLRBT(100, 200, 300, 350), merged, Ruling(e[4], 100, 200, 299, 301),
                 Ruling(e[2], 99.1f, 100.9f, 300, 350), Ruling(e[3], 199.1f, 200.9f, 300, 350));
  // The expected mean is 1.8 / 4 = 0.45. The rectangles' extents would give (1.8 + 2 + 1.8 + 1.8)
  // / 4 = 1.85 instead.
  EXPECT_NEAR(box.GetBorderWidth(), (0.4f + 0.6f + 0.4f + 0.4f) / 4, 1e-4);
}

TEST(RuledBoxTest, ADoubleFrameTakesTheOuterBorderAndTheInnerFill) {
  RuledPage page("1 0 0 RG 10 10 200 100 re S 0 0 1 rg 14 14 192 92 re f");
  ASSERT_EQ(page.page().pathElements.size(), 2u);
  auto outer = std::make_shared<CPathBox>(page.page().pathElements[0]);
  auto inner = std::make_shared<CPathBox>(page.page().pathElements[1]);
  const CNestedBox nested(outer, inner);
  EXPECT_EQ(nested.rect, outer->rect);
  // The border is the mean gap on the four sides. The drawn sizes give (8 + 8) / 4 = 4, but the
  // outer size is read from the element because its stroke can widen the rectangle.
  EXPECT_FLOAT_EQ(nested.GetBorderWidth(), ((outer->rect.Width() - 192) + (outer->rect.Height() - 92)) / 4);
  EXPECT_EQ(Rgb(nested.GetBorderColor()), 0x0000FF);
  EXPECT_EQ(Rgb(nested.GetFillColor()), 0xFF0000);
  EXPECT_TRUE(nested.IsTightFrame());
  EXPECT_EQ(nested.GetTopOrder(), 2u);
  // The inner box's sources come before the outer's.
  EXPECT_EQ(nested.GetSources(), (std::vector<std::shared_ptr<CPathElement>>{page.page().pathElements[1],
                                                                              page.page().pathElements[0]}));
  // Without an inner box the frame is not tight and lists no sources, not even the outer one's.
  const CNestedBox half(outer, nullptr);
  EXPECT_FALSE(half.IsTightFrame());
  EXPECT_TRUE(half.GetSources().empty());
  EXPECT_EQ(half.GetFillAlpha(), 255u);
}

TEST(RuledBoxTest, TenThousandNestedDoubleFramesNeedNoDeepRecursionHostile) {
  RuledPage page("0 0 1 rg 10 10 100 100 re f 1 0 0 RG 10 10 100 100 re S");
  ASSERT_EQ(page.page().pathElements.size(), 2u);
  std::shared_ptr<CRuledBox> box = std::make_shared<CPathBox>(page.page().pathElements[0]);
  for (int depth = 0; depth < 10000; ++depth) {
    // Each step makes the box so far the outer one, so the outer side grows 10,000 levels deep
    // while the inner side is always a single stroked box.
    box = std::make_shared<CNestedBox>(box, std::make_shared<CPathBox>(page.page().pathElements[1]));
  }
  // The innermost chain ends at a stroked path, the outermost at a filled one.
  EXPECT_EQ(Rgb(box->GetFillColor()), -1);
  // The border is found by following the outer side down to the first box, a filled path whose
  // blue fill colour serves as its border.
  EXPECT_EQ(Rgb(box->GetBorderColor()), 0xFF0000);
  EXPECT_TRUE(box->IsTightFrame());
  EXPECT_EQ(box->GetTopOrder(), 2u);
  // One entry for the filled path and 10,000 for the stroked one: repeated sources are not folded
  // together.
  EXPECT_EQ(box->GetSources().size(), 10001u);
  // Releasing the chain here makes its destruction part of the test, since plain nested ownership
  // would recurse once per level.
  box.reset();
}

}  // namespace
