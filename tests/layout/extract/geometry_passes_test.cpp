// Region helpers, projection cuts, band cuts and the box test of path
// elements, by the cases their rules are made for.

#include <gtest/gtest.h>

#include <memory>

#include "layout/extract/band_cutter.h"
#include "layout/extract/graphic_region_list.h"
#include "layout/extract/path_segments.h"
#include "layout/extract/projection_cutter.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_band.h"
#include "layout/model/text_line.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

CPdfiumRect Box(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

TEST(RegionHelpers, OverlapRatio) {
  EXPECT_TRUE(RectOverlapRatioExceeds(Box(0, 10, 0, 10), Box(0, 10, 0, 10), 0.99f));
  EXPECT_FALSE(RectOverlapRatioExceeds(Box(0, 10, 0, 10), Box(0, 10, 0, 10), 1.0f));
  EXPECT_FALSE(RectOverlapRatioExceeds(Box(0, 0, 0, 10), Box(0, 10, 0, 10), 0.0f));
  EXPECT_TRUE(RectOverlapRatioExceeds(Box(0, 10, 0, 10), Box(5, 20, 0, 10), 0.4f));
}

TEST(RegionHelpers, NearlySameRegions) {
  const struct {
    CPdfiumRect a, b;
    bool same;
  } cases[] = {
      {Box(0, 10, 0, 10), Box(0, 10, 0, 10), true},
      {Box(0, 100, 0, 100), Box(10, 20, 10, 20), true},
      // 95 % of each other.
      {Box(0, 100, 0, 100), Box(0, 100, 5, 105), true},
      // 95 % of the smaller, 50 % of the larger: only when edges meet.
      {Box(0, 100, 0, 100), Box(0, 100, 40, 50), true},
      {Box(0, 100, 0, 100), Box(0, 50, 30, 125), false},
      // a's top within 3 of b's bottom, far apart along x.
      {Box(0, 10, 0, 10), Box(500, 510, 12, 20), true},
      {Box(0, 10, 0, 10), Box(500, 510, 14, 20), false},
  };
  for (const auto& c : cases) EXPECT_EQ(RectsNearlySame(c.a, c.b), c.same) << c.b.left << " " << c.b.bottom;
}

TEST(RegionHelpers, MergingPassesJoinAndDropThinRegions) {
  CGraphicRegionList list;
  list.regions = {{Box(0, 10, 0, 10), 5}, {Box(2, 8, 2, 8), 3}, {Box(300, 400, 300, 300.5f), 1}, {Box(100, 120, 100, 120), 9}};
  MergeGraphicRegions(list);
  ASSERT_EQ(list.regions.size(), 2u);
  EXPECT_EQ(list.regions.front().rect, Box(0, 10, 0, 10));
  EXPECT_EQ(list.regions.front().order, 3);
  // A band without columns gets the zero rectangle.
  CTextBand band;
  band.rect = Box(1, 2, 3, 4);
  UpdateGroupBounds(band);
  EXPECT_EQ(band.rect, CPdfiumRect());
}

// A text line of one word of `chars` characters with the box r.
std::unique_ptr<CTextLine> Line(const CPdfiumRect& r, size_t chars = 10) {
  auto line = std::make_unique<CTextLine>();
  line->rect = r;
  auto word = std::make_unique<CTextWord>();
  word->text = std::wstring(chars, L'x');
  line->words.push_back(std::move(word));
  return line;
}

TEST(ProjectionCuts, ColumnValleys) {
  CProjectionCutter cutter;
  const struct {
    std::vector<CPdfiumRect> items;
    std::vector<float> cuts;
  } cases[] = {
      {{Box(10, 20, 0, 10)}, {10, 20}},
      {{Box(10, 20, 0, 10), Box(30, 40, 0, 10)}, {10, 25, 40}},
      {{Box(10, 30, 0, 10), Box(20, 40, 0, 10)}, {10, 40}},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<CTextLine>> owned;
    std::vector<CPageElement*> items;
    for (const CPdfiumRect& r : c.items) {
      owned.push_back(Line(r));
      items.push_back(owned.back().get());
    }
    std::vector<float> cuts;
    cutter.FindColumnCuts(items, &cuts);
    EXPECT_EQ(cuts, c.cuts);
  }
  // Where five items still cross there is no cut; where four do there is.
  for (int crossing : {4, 5}) {
    std::vector<std::unique_ptr<CTextLine>> owned;
    std::vector<CPageElement*> items;
    for (int i = 0; i < crossing; ++i) owned.push_back(Line(Box(0, 100, 20 * i, 20 * i + 10)));
    for (int i = 0; i < 10; ++i) owned.push_back(Line(Box(0, 40, 200 + 20 * i, 210 + 20 * i)));
    for (int i = 0; i < 10; ++i) owned.push_back(Line(Box(60, 100, 200 + 20 * i, 210 + 20 * i)));
    for (auto& l : owned) items.push_back(l.get());
    std::vector<float> cuts;
    cutter.FindColumnCuts(items, &cuts);
    EXPECT_EQ(cuts.size(), crossing == 4 ? 3u : 2u) << crossing;
  }
  std::vector<CPageElement*> none;
  std::vector<float> cuts;
  cutter.FindRowCuts(none, &cuts);
  EXPECT_TRUE(cuts.empty());
}

TEST(ProjectionCuts, RowsBetweenTwoLines) {
  CProjectionCutter cutter;
  auto lower = Line(Box(0, 100, 0, 10));
  auto upper = Line(Box(0, 100, 20, 30));
  std::vector<CPageElement*> items = {upper.get(), lower.get()};
  std::vector<float> cuts;
  cutter.FindRowCuts(items, &cuts);
  EXPECT_EQ(cuts, (std::vector<float>{0, 10, 30}));
}

std::shared_ptr<CPageElement> Element(const CPdfiumRect& r) { return MakeRasterRect(r); }

TEST(BandCuts, GapsAlongEitherAxis) {
  const CPdfiumMatrix identity;
  EXPECT_TRUE(CutIntoBands({}, 2, identity, 2).empty());
  EXPECT_EQ(CutIntoBands({Element(Box(0, 10, 0, 10))}, 2, identity, 2).size(), 1u);
  const auto a = Element(Box(0, 10, 0, 10));
  const auto apart = Element(Box(12, 22, 0, 10));
  const auto close = Element(Box(11.5f, 21.5f, 0, 10));
  EXPECT_EQ(CutIntoBands({apart, a}, 2, identity, 2).size(), 2u);
  EXPECT_EQ(CutIntoBands({a, close}, 2, identity, 2).size(), 1u);
  EXPECT_EQ(CutIntoBands({a, apart}, 1, identity, 2).size(), 1u);
  EXPECT_EQ(CutIntoBands({a, apart}, 0, identity, 2).size(), 2u);
  EXPECT_EQ(CutIntoBands({a, apart}, 7, identity, 2).size(), 2u);
  // C starts 1 above A's top although 81 above B's.
  const auto A = Element(Box(0, 10, 0, 100));
  const auto B = Element(Box(0, 10, 10, 20));
  const auto C = Element(Box(0, 10, 101, 111));
  const std::vector<std::shared_ptr<CPageElement>> input = {C, B, A};
  const auto bands = CutIntoBands(input, 1, identity, 2);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0], (CElementBand{A, B, C}));
  EXPECT_EQ(input, (std::vector<std::shared_ptr<CPageElement>>{C, B, A}));
}

// A path element over points given as (x, y, type) with its box.
class BoxTest : public ::testing::Test {
 protected:
  std::shared_ptr<CPathElement> Path(const std::vector<CPdfiumPathPoint>& points) {
    auto object = std::make_unique<CPdfiumPathObject>();
    CPdfiumPathData data;
    for (const auto& p : points) data.AppendPoint(p);
    *object->path.GetWritable() = data;
    object->CalcBoundingBox();
    auto element = std::make_shared<CPathElement>(object.get(), CPdfiumMatrix());
    element->rect = object->GetBBox();
    objects_.push_back(std::move(object));
    return element;
  }
  std::vector<std::unique_ptr<CPdfiumPathObject>> objects_;
};

constexpr auto M = PdfiumPathPointType::kMoveTo;
constexpr auto L = PdfiumPathPointType::kLineTo;
constexpr auto B = PdfiumPathPointType::kBezierTo;

TEST_F(BoxTest, FramesAndTheirSides) {
  // A platform rectangle, however small.
  EXPECT_TRUE(ExtractRulingLines(*Path({{0, 0, M}, {2, 0, L}, {2, 2, L}, {0, 2, L, true}}), 5));
  // Three points: no.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {0, 50, L}, {100, 50, L}}), 5));
  // An open frame of two verticals joined by one horizontal: the fourth
  // side is mirrored.
  EXPECT_TRUE(ExtractRulingLines(*Path({{0, 0, M}, {0, 50, L}, {100, 50, L}, {100, 0, L}}), 5));
  // A move and three lines closed: three runs, the closing edge none.
  CPathSegmentList h, v;
  SplitPathIntoSegments(*Path({{0, 0, M}, {0, 50, L}, {100, 50, L}, {100, 0, L, true}}), &h, &v);
  EXPECT_EQ(h.size() + v.size(), 3u);
  // A frame with an inner rule: three horizontals.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {100, 0, L}, {100, 50, L}, {0, 50, L}, {0, 0, L},
                                         {0, 25, M}, {100, 25, L}}),
                                  5));
  // Only diagonals and curves.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {10, 10, L}, {20, 0, B}, {30, 10, B}, {40, 0, B}, {50, 10, L}}), 5));
  // A rounded rectangle.
  EXPECT_TRUE(ExtractRulingLines(*Path({{10, 0, M}, {90, 0, L}, {100, 0, B}, {100, 10, B}, {100, 10, B},
                                        {100, 40, L}, {100, 50, B}, {90, 50, B}, {90, 50, B}, {10, 50, L},
                                        {0, 50, B}, {0, 40, B}, {0, 40, B}, {0, 10, L}, {0, 0, B}, {10, 0, B},
                                        {10, 0, B}}),
                                 5));
}

TEST_F(BoxTest, SizesAndShares) {
  // Enclosing 4 high: too small for 5; exactly 5 passes.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {0, 4, L}, {100, 4, L}, {100, 0, L}}), 5));
  EXPECT_TRUE(ExtractRulingLines(*Path({{0, 0, M}, {0, 5, L}, {100, 5, L}, {100, 0, L}}), 5));
  // A long tail: the frame covers 80 % or less of the element.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {0, 50, L}, {100, 50, L}, {100, 0, L}, {100, -200, L}}), 5));
  // Horizontals whose ranges do not meet.
  EXPECT_FALSE(ExtractRulingLines(*Path({{0, 0, M}, {40, 0, L}, {60, 50, M}, {100, 50, L}, {0, 0, M}, {0, 50, L},
                                         {100, 0, M}, {100, 50, L}}),
                                  5));
}

TEST_F(BoxTest, CollinearPiecesMerge) {
  // One run of line-tos along a side: one segment.
  CPathSegmentList h, v;
  SplitPathIntoSegments(*Path({{0, 0, M}, {50, 0, L}, {100, 0, L}}), &h, &v);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0]->x2, 100);
  // Pieces in separate sub-paths 0.0625 apart merge; 0.125 apart do not.
  for (float apart : {0.0625f, 0.125f}) {
    CPathSegmentList list = {std::make_shared<CPathSegment>(CPathSegment{true, 0, 10, 60, 10}),
                             std::make_shared<CPathSegment>(CPathSegment{true, 50, 10 + apart, 100, 10 + apart})};
    MergeCollinearSegments(&list);
    EXPECT_EQ(list.size(), apart < 0.1f ? 1u : 2u) << apart;
    EXPECT_EQ(list[0]->y1, 10);
  }
}

}  // namespace
