// The ruled-box search on pages drawn in content-stream syntax: which
// paths become boxes, how rulings merge, pair and close, the size filter
// and the order of nested boxes.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <string>

#include "layout/table/ruled/nested_box.h"
#include "layout/table/ruled/path_box.h"
#include "layout/table/ruled/ruled_box_search.h"
#include "layout/table/ruled/ruling_box.h"
#include "tests/layout/table/ruled/ruled_fixture.h"

namespace {

using ruled_test::RuledPage;

std::string F(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// A stroked line from (x1, y1) to (x2, y2).
std::string Line(float x1, float y1, float x2, float y2) {
  return F(x1) + " " + F(y1) + " m " + F(x2) + " " + F(y2) + " l S\n";
}
// A rectangle path painted with `paint` (S, f, B).
std::string Rect(float x, float y, float w, float h, const char* paint = "S") {
  return F(x) + " " + F(y) + " " + F(w) + " " + F(h) + " re " + paint + "\n";
}

// The boxes' rectangles as "left,bottom,right,top" and kinds.
std::vector<std::string> Describe(const CRuledBoxList& boxes) {
  std::vector<std::string> out;
  for (const auto& box : boxes) {
    out.push_back(std::to_string(box->GetKind()) + ":" + F(box->rect.left) + "," + F(box->rect.bottom) + "," +
                  F(box->rect.right) + "," + F(box->rect.top));
  }
  return out;
}

CRuledBoxList Find(const std::string& content) {
  RuledPage page(content);
  EXPECT_TRUE(page.ok());
  return FindRuledBoxes(page.page());
}

TEST(RuledBoxSearchTest, PathsBecomeBoxesRulingsOrNothing) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> boxes;
  };
  // Rulings are hairlines (0 w) so that element rectangles are the lines'.
  const std::string frame = "0 w\n" + Line(100, 400, 300, 400) + Line(100, 300, 100, 400) + Line(300, 300, 300, 400);
  const Case cases[] = {
      {"a stroked rectangle", "0 w\n" + Rect(100, 100, 100, 50), {"0:100,100,200,150"}},
      {"a filled rectangle 0.8 high is a ruling", frame + Rect(100, 299.2f, 200, 0.8f, "f"),
       {"1:100,300,300,400"}},
      {"a diagonal line is no ruling", frame + Line(100, 300, 300, 301), {}},
      {"a path starting diagonally is ignored", "0 w\n100 100 m 150 150 l 200 100 l h S\n", {}},
      {"a filled rectangle is a box", Rect(100, 100, 100, 50, "f"), {"0:100,100,200,150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(Find(c.content)), c.boxes);
  }
}

TEST(RuledBoxSearchTest, CollinearPiecesMergeWithinATenthOfAPoint) {
  // The upper side drawn in two pieces `gap` apart.
  for (float gap : {0.05f, 0.2f}) {
    SCOPED_TRACE(gap);
    const CRuledBoxList boxes = Find("0 w\n" + Line(100, 400, 150, 400) + Line(150 + gap, 400, 200, 400) +
                                     Line(100, 300, 200, 300) + Line(100, 300, 100, 400) + Line(200, 300, 200, 400));
    if (gap < 0.1f) {
      ASSERT_EQ(Describe(boxes), std::vector<std::string>{"1:100,300,200,400"});
      const auto& box = static_cast<const CRulingBox&>(*boxes[0]);
      EXPECT_EQ(box.upper->sources.size(), 2u);
      EXPECT_EQ(box.GetSources().size(), 5u);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

// Three horizontal and three vertical hairlines across a 2 x 2 grid of
// 100 x 50 cells from (100, 300).
std::string TwoByTwoGrid() {
  std::string content = "0 w\n";
  for (float y : {300.0f, 350.0f, 400.0f}) content += Line(100, y, 300, y);
  for (float x : {100.0f, 200.0f, 300.0f}) content += Line(x, 300, x, 400);
  return content;
}

TEST(RuledBoxSearchTest, AFullyRuledGridGivesEverySubRectangleCellsFirst) {
  RuledPage page(TwoByTwoGrid());
  ASSERT_TRUE(page.ok());
  const CRuledBoxList boxes = FindRuledBoxes(page.page());
  std::vector<std::string> described = Describe(boxes);
  std::vector<std::string> sorted = described;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"1:100,300,200,350", "1:100,300,200,400", "1:100,300,300,350",
                                              "1:100,300,300,400", "1:100,350,200,400", "1:100,350,300,400",
                                              "1:200,300,300,350", "1:200,300,300,400", "1:200,350,300,400"}));
  // Every box comes after every box it contains.
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i]->rect.Contains(boxes[j]->rect)) << i << " " << j;
  }
  // On a page of which the whole grid covers more than 0.3, it is gone.
  RuledPage small(TwoByTwoGrid(), "<< >>", "/MediaBox [0 0 300 200]");
  EXPECT_EQ(FindRuledBoxes(small.page()).size(), 8u);
}

TEST(RuledBoxSearchTest, NearlyEqualNestedBoxesBecomeOneDoubleFrame) {
  const CRuledBoxList framed = Find("0 w\n" + Rect(100, 100, 100, 100) + Rect(102, 102, 96, 96));
  ASSERT_EQ(Describe(framed), std::vector<std::string>{"2:100,100,200,200"});
  const auto& nested = static_cast<const CNestedBox&>(*framed[0]);
  EXPECT_EQ(nested.outer->rect.Width(), 100.0f);
  EXPECT_EQ(nested.inner->rect.Width(), 96.0f);

  EXPECT_EQ(Describe(Find("0 w\n" + Rect(100, 100, 100, 100) + Rect(125, 125, 50, 50))),
            (std::vector<std::string>{"0:125,125,175,175", "0:100,100,200,200"}));
}

TEST(RuledBoxSearchTest, BoxesTooSmallOrTooLargeAreDropped) {
  struct Case {
    const char* name;
    float width;
    float height;
    bool kept;
  };
  // The page is 612 x 792; 0.3 of it is 145,411 square points.
  const Case cases[] = {
      {"9.9 wide", 9.9f, 50, false},
      {"10 wide", 10, 50, true},
      {"9.9 high", 50, 9.9f, false},
      {"31 % of the page", 612 * 0.31f, 792, false},
      {"29 % of the page", 612 * 0.29f, 792, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Find("0 w\n" + Rect(0, 0, c.width, c.height)).size(), c.kept ? 1u : 0u);
  }
}

TEST(RuledBoxSearchTest, RulingsSortTopDownThenLeftToRight) {
  auto ruling = [](float left, float top) {
    auto line = std::make_shared<CRuledLine>();
    line->horizontal = true;
    line->rect = CPdfiumRect::FromLRBT(left, left + 50, top, top);
    return line;
  };
  CRuledLineList list = {ruling(300, 500), ruling(100, 700), ruling(200, 500.0625f), ruling(100, 500)};
  SortRulings(list);
  std::vector<std::string> order;
  for (const auto& line : list) order.push_back(F(line->rect.left) + "@" + F(line->rect.top));
  EXPECT_EQ(order, (std::vector<std::string>{"100@700", "100@500", "200@500.0625", "300@500"}));

  // Tops 0.06 apart chain beyond the tolerance: the order is not
  // transitive. The sort still keeps every ruling exactly once.
  std::mt19937 random(7);
  CRuledLineList chained;
  for (int i = 0; i < 500; ++i) chained.push_back(ruling(static_cast<float>(random() % 400), 0.06f * (i % 37)));
  std::vector<const CRuledLine*> before;
  for (const auto& line : chained) before.push_back(line.get());
  SortRulings(chained);
  std::vector<const CRuledLine*> after;
  for (const auto& line : chained) after.push_back(line.get());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

// The nested pass as plainly stated: every later box tested in turn,
// entries erased and swapped in the list.
void PlainNesting(CRuledBoxList& boxes) {
  auto area = [](const CRuledBox& box) { return RuledArea(box.rect); };
  auto covers = [&](const CRuledBox& a, const CRuledBox& b) {
    if (a.rect.Contains(b.rect)) return true;
    CPdfiumRect common = a.rect;
    common.Intersect(b.rect);
    return area(a) >= area(b) && RuledArea(common) / area(b) > 0.8f;
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    size_t j = i + 1;
    while (j < boxes.size()) {
      if (covers(*boxes[i], *boxes[j])) {
        if (area(*boxes[j]) / area(*boxes[i]) > 0.8f) {
          boxes[i] = std::make_shared<CNestedBox>(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          std::swap(boxes[i], boxes[j]);
          j = i + 1;
        }
      } else if (covers(*boxes[j], *boxes[i]) && area(*boxes[i]) / area(*boxes[j]) > 0.8f) {
        boxes[i] = std::make_shared<CNestedBox>(boxes[j], boxes[i]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;
      } else {
        ++j;
      }
    }
  }
}

// A box as its leaves' numbers, double frames as (outer inner).
std::string Shape(const CRuledBox* box, const std::map<const CRuledBox*, int>& numbers) {
  if (box->GetKind() != kNestedBox) return std::to_string(numbers.at(box));
  const auto* nested = static_cast<const CNestedBox*>(box);
  return "(" + Shape(nested->outer.get(), numbers) + " " + Shape(nested->inner.get(), numbers) + ")";
}

TEST(RuledBoxSearchTest, TheNestedPassMatchesThePlainScan) {
  std::mt19937 random(2024);
  auto uniform = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    CRuledBoxList boxes;
    auto add = [&boxes](float l, float b, float w, float h) {
      auto box = std::make_shared<CPathBox>(nullptr);
      box->rect = CPdfiumRect::FromLRBT(l, l + w, b, b + h);
      boxes.push_back(std::move(box));
    };
    if (round % 3 == 0) {
      // Every sub-rectangle of a grid, as four-ruling boxes come.
      const int rows = 2 + round % 7, columns = 2 + round % 5;
      for (int r0 = 0; r0 < rows; ++r0)
        for (int r1 = r0 + 1; r1 <= rows; ++r1)
          for (int c0 = 0; c0 < columns; ++c0)
            for (int c1 = c0 + 1; c1 <= columns; ++c1) add(c0 * 40.0f, r0 * 15.0f, (c1 - c0) * 40.0f, (r1 - r0) * 15.0f);
    } else {
      // Clusters of concentric and overlapping boxes among scattered ones.
      const int count = 20 + round * 7;
      for (int k = 0; k < count; ++k) {
        const float w = uniform(10, 120), h = uniform(10, 120);
        const float l = round % 3 == 1 ? uniform(0, 60) : uniform(0, 1000);
        const float b = round % 3 == 1 ? uniform(0, 60) : uniform(0, 1000);
        add(l, b, w, h);
        if (k % 4 == 0) add(l + 1, b + 1, w - 2, h - 2);
      }
    }
    std::map<const CRuledBox*, int> numbers;
    for (size_t k = 0; k < boxes.size(); ++k) numbers[boxes[k].get()] = static_cast<int>(k);
    CRuledBoxList plain = boxes;
    PlainNesting(plain);
    NestRuledBoxes(boxes);
    std::vector<std::string> fast, expected;
    for (const auto& box : boxes) fast.push_back(Shape(box.get(), numbers));
    for (const auto& box : plain) expected.push_back(Shape(box.get(), numbers));
    EXPECT_EQ(fast, expected);
  }
}

TEST(RuledBoxSearchTest, MergingMatchesThePlainSinglePass) {
  // Pieces on a few lines with gaps around the 0.1 tolerance, in the
  // search's order: each ruling absorbs the later ones touching it as it
  // grows, in one pass.
  std::mt19937 random(99);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    CRuledLineList list;
    for (int k = 0; k < 300 + 40 * round; ++k) {
      auto line = std::make_shared<CRuledLine>();
      const float y = 100.0f + 7.0f * static_cast<float>(random() % 8) + 0.05f * static_cast<float>(random() % 4);
      const float x = static_cast<float>(random() % 2000) * 0.25f;
      line->horizontal = true;
      line->rect = CPdfiumRect::FromLRBT(x, x + 2 + static_cast<float>(random() % 20), y, y + 0.5f);
      line->sources.push_back(nullptr);
      list.push_back(std::move(line));
    }
    SortRulings(list);
    CRuledLineList plain;
    for (const auto& line : list) plain.push_back(std::make_shared<CRuledLine>(*line));
    for (size_t i = 0; i < plain.size(); ++i) {
      for (size_t j = i + 1; j < plain.size();) {
        CPdfiumRect& a = plain[i]->rect;
        const CPdfiumRect& b = plain[j]->rect;
        if (std::min(a.right, b.right) + 0.1f >= std::max(a.left, b.left) &&
            std::min(a.top, b.top) + 0.1f >= std::max(a.bottom, b.bottom)) {
          a.Union(b);
          plain[i]->sources.push_back(nullptr);
          plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          ++j;
        }
      }
    }
    MergeRulings(list);
    ASSERT_EQ(list.size(), plain.size());
    for (size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(list[k]->rect, plain[k]->rect);
      EXPECT_EQ(list[k]->sources.size(), plain[k]->sources.size());
    }
  }
}

// Hostile pages: more rulings, pairs or boxes than the search takes.
std::string ManyBoxes(int count) {
  std::string content = "0 w\n";
  for (int k = 0; k < count; ++k) content += Rect(static_cast<float>(k % 250 * 12), static_cast<float>(k / 250 * 12), 11, 11);
  return content;
}

TEST(RuledBoxSearchHostileTest, NonFiniteSinglePointAndZeroSizedInputGiveNoBoxes) {
  // A box whose element rectangle is not finite is dropped.
  RuledPage infinite("0 w 100 100 100 50 re S 300 300 100 50 re S");
  infinite.page().pathElements[0]->rect.right = std::numeric_limits<float>::infinity();
  infinite.page().pathElements[1]->rect.top = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(FindRuledBoxes(infinite.page()).empty());
  // A single point is no path to look at.
  EXPECT_TRUE(Find("0 w 100 100 m S 100 100 m h S").empty());
  // On a page box without area (the platform gives a zero-size MediaBox a
  // default one, so only the box list's own entry sees it) no box keeps a
  // share of it.
  RuledPage flat("0 w 100 100 100 50 re S");
  EXPECT_EQ(FindRuledBoxes(flat.page()).size(), 1u);
  EXPECT_TRUE(FindRuledBoxes(flat.page().pathElements, CPdfiumRect()).empty());
}

TEST(RuledBoxSearchHostileTest, MoreThanFiftyThousandBoxesGiveNone) {
  RuledPage page(ManyBoxes(50001), "<< >>", "/MediaBox [0 0 3000 2500]");
  EXPECT_TRUE(FindRuledBoxes(page.page()).empty());
  RuledPage most(ManyBoxes(50000), "<< >>", "/MediaBox [0 0 3000 2500]");
  EXPECT_EQ(FindRuledBoxes(most.page()).size(), 50000u);
}

TEST(RuledBoxSearchHostileTest, MoreThanTenThousandRulingsOfEitherKindLeaveThePathBoxes) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    std::string content = "0 w\n" + Rect(500, 500, 50, 50);
    for (int k = 0; k < 10001; ++k) {
      const float at = 10 + static_cast<float>(k % 400);
      content += horizontal ? Line(10, at, 400, at) : Line(at, 10, at, 400);
    }
    content += horizontal ? Line(10, 10, 10, 400) + Line(400, 10, 400, 400) : Line(10, 10, 400, 10) + Line(10, 400, 400, 400);
    EXPECT_EQ(Describe(Find(content)), std::vector<std::string>{"0:500,500,550,550"});
  }
}

TEST(RuledBoxSearchHostileTest, MoreThanTwoThousandPairsLeaveThePathBoxes) {
  // 63 long horizontals 10 apart give 1,953 pairs; short verticals reaching
  // only from the first to the second horizontal add 45 + 1 + 1 or 45 + 3.
  auto page = [](const std::vector<int>& groups) {
    std::string content = "0 w\n" + Rect(500, 20, 50, 50);
    for (int k = 0; k < 63; ++k) content += Line(50, 700.0f - 10 * k, 450, 700.0f - 10 * k);
    float bottom = 690;
    for (int group : groups) {
      for (int k = 0; k < group; ++k) content += Line(60.0f + 20 * k, bottom, 60.0f + 20 * k, bottom + 10);
      bottom -= 100;
    }
    return Find(content);
  };
  const CRuledBoxList within = page({10, 2, 2});
  EXPECT_GT(std::count_if(within.begin(), within.end(), [](const auto& box) { return box->GetKind() == kRulingBox; }),
            0);
  EXPECT_EQ(Describe(page({10, 3})), std::vector<std::string>{"0:500,20,550,70"});
}

}  // namespace
