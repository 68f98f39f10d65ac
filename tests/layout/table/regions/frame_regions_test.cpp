// The frame region analysis over free rulings, boxes and large circles
// set by hand: pairs and ruled frames, frames completed from three
// sides, box shapes, nesting and double frames, the ordering of long
// lists, emission with its size test and ruling marks, and the runs that
// give up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "layout/table/regions/box_shape.h"
#include "layout/table/regions/double_frame_shape.h"
#include "layout/table/regions/limits.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "layout/table/regions/ruled_frame_shape.h"

namespace {

CRulingLine Ruling(float start, float end, float position, int32_t id, float halfWidth = 0.0f) {
  CRulingLine r;
  r.id = id;
  r.halfWidth = halfWidth;
  r.start = start;
  r.end = end;
  r.position = position;
  return r;
}

CGridBox Box(float left, float bottom, float right, float top, int32_t id) {
  return {CPdfiumRect::FromLRBT(left, right, bottom, top), id};
}

// A grid analyser whose run left exactly these rulings (all free), boxes
// and large circles.
struct Input {
  std::vector<CRulingLine> horizontal;
  std::vector<CRulingLine> vertical;
  std::vector<CGridBox> boxes;
  std::vector<CGridBox> circles;
  uint32_t keepAllGrids = 0;
  CPdfiumMatrix matrix;
};

std::unique_ptr<CPageFrameAnalyzer> Analyse(const Input& in, int32_t* result = nullptr) {
  CPageGridAnalyzer grid(nullptr, nullptr, &in.matrix, in.keepAllGrids);
  grid.horizontalRulings.MutableLines() = in.horizontal;
  grid.verticalRulings.MutableLines() = in.vertical;
  grid.horizontalOwner.assign(in.horizontal.size(), -1);
  grid.verticalOwner.assign(in.vertical.size(), -1);
  grid.boxes = in.boxes;
  grid.largeCircles = in.circles;
  auto frames = std::make_unique<CPageFrameAnalyzer>(grid);
  const int32_t r = frames->Run(0x14);
  if (result) *result = r;
  return frames;
}

// Hairlines around {left, right, bottom, top}, ids from `id`.
void Frame(Input* in, float left, float right, float bottom, float top, int32_t id, float overrun = 0.0f) {
  in->horizontal.push_back(Ruling(left, right + overrun, top, id));
  in->horizontal.push_back(Ruling(left, right, bottom, id + 1));
  in->vertical.push_back(Ruling(bottom, top, left, id + 2));
  in->vertical.push_back(Ruling(bottom, top, right, id + 3));
}

struct Region {
  CPdfiumRect rect;
  int64_t level;
};

std::vector<Region> Regions(const CPageFrameAnalyzer& a) {
  std::vector<Region> out;
  for (const auto& r : a.regions) out.push_back({r->GetRect(), r->GetLevel()});
  return out;
}

TEST(FrameRegions, FourHairlinesCloseOneFrame) {
  Input in;
  Frame(&in, 10, 110, 20, 70, 0);
  int32_t result = 0;
  auto a = Analyse(in, &result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(a->regions.size(), 1u);
  EXPECT_EQ(a->regions.front()->GetRect(), CPdfiumRect::FromLRBT(10, 110, 20, 70));
  EXPECT_EQ(a->regions.front()->GetLevel(), 0);
  EXPECT_EQ(a->regions.front()->GetTag(), -1);
  for (int32_t owner : a->horizontalOwner) EXPECT_EQ(owner, 0);
  for (int32_t owner : a->verticalOwner) EXPECT_EQ(owner, 0);
}

TEST(FrameRegions, RulingsPairWhenTheyShareFiveAlongAndSpanFiveAcross) {
  struct Case {
    const char* what;
    float gapAcross;   // between the two horizontal rulings (half width 0.5)
    float overlapAlong;
    bool frame;
  };
  const Case cases[] = {
      {"3.0 apart spans 4.0", 3.0f, 100.0f, false},
      {"4.0 apart spans 5.0", 4.0f, 100.0f, true},
      {"overlapping 5.0 along", 4.0f, 5.0f, true},
      {"overlapping 4.9 along", 4.0f, 4.9f, false},
  };
  for (const Case& c : cases) {
    Input in;
    in.keepAllGrids = 1;  // the frames are thinner than emission keeps
    // The upper ruling starts where the lower one ends less the overlap.
    in.horizontal = {Ruling(0, 100, 50, 0, 0.5f), Ruling(100 - c.overlapAlong, 200, 50 + c.gapAcross, 1, 0.5f)};
    const float left = 100 - c.overlapAlong;
    in.vertical = {Ruling(49, 56, left, 2), Ruling(49, 56, 100, 3)};
    auto a = Analyse(in);
    EXPECT_EQ(a->regions.size(), c.frame ? 1u : 0u) << c.what;
  }
  // Verticals that do not overlap along y form no pair.
  Input in;
  in.horizontal = {Ruling(0, 100, 0, 0), Ruling(0, 100, 100, 1)};
  in.vertical = {Ruling(0, 40, 0, 2), Ruling(60, 100, 100, 3)};
  EXPECT_TRUE(Analyse(in)->regions.empty());
}

TEST(FrameRegions, AVerticalStoppingShortStillClosesWithinTheSlack) {
  // A horizontal pair spanning 100 wide and a vertical pair spanning 50
  // high: the slack is 15. The verticals stop 10 (closing) or 20 short of
  // the upper ruling.
  for (float shortfall : {10.0f, 20.0f}) {
    Input in;
    in.horizontal = {Ruling(10, 110, 70, 0), Ruling(10, 110, 20, 1)};
    in.vertical = {Ruling(20 - shortfall, 70 - shortfall, 10, 2),
                   Ruling(20 - shortfall, 70 - shortfall, 110, 3)};
    ASSERT_FLOAT_EQ(in.vertical[0].end - in.vertical[0].start, 50.0f);
    auto a = Analyse(in);
    EXPECT_EQ(a->regions.size(), shortfall < 15.0f ? 1u : 0u) << shortfall;
  }
}

TEST(FrameRegions, ABracketIsCompletedIntoAFrame) {
  Input in;
  in.horizontal = {Ruling(10, 110, 20, 0), Ruling(10, 110, 70, 1)};
  in.vertical = {Ruling(20, 70, 10, 2)};
  auto a = Analyse(in);
  ASSERT_EQ(a->regions.size(), 1u);
  EXPECT_EQ(a->regions.front()->GetRect(), CPdfiumRect::FromLRBT(10, 110, 20, 70));
  ASSERT_EQ(a->verticalRulings.size(), 2u);
  ASSERT_EQ(a->verticalOwner.size(), 2u);
  // The mirror shares the bracket's id: only the later of the two in
  // list order is marked.
  EXPECT_EQ(a->verticalOwner[0] + a->verticalOwner[1], -1);
}

TEST(FrameRegions, BoxesAndLargeCirclesOfFiveByFiveAreShapes) {
  Input in;
  in.boxes = {Box(0, 0, 4.9f, 50, 1), Box(100, 100, 150, 150, 2)};
  in.circles = {Box(300, 300, 320, 320, 3)};
  // One ruling each way: no frame, the box shapes are still made.
  in.horizontal = {Ruling(0, 500, 600, 4)};
  in.vertical = {Ruling(0, 500, 600, 5)};
  auto a = Analyse(in);
  const std::vector<Region> regions = Regions(*a);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0].rect, CPdfiumRect::FromLRBT(300, 320, 300, 320));  // circles first
  EXPECT_EQ(regions[0].level, 3);
  EXPECT_EQ(regions[1].rect, CPdfiumRect::FromLRBT(100, 150, 100, 150));
  EXPECT_EQ(regions[1].level, 2);
  EXPECT_EQ(a->horizontalOwner, std::vector<int32_t>{-1});
}

TEST(FrameRegions, NestingPutsInnerShapesFirstWithRaisedLevels) {
  using ShapeList = CPageFrameAnalyzer::ShapeList;
  auto frame = [](float size) {
    return std::make_shared<CRuledFrameShape>(Ruling(0, size, size, 0), Ruling(0, size, 0, 1), Ruling(0, size, 0, 2),
                                              Ruling(0, size, size, 3));
  };
  auto box = [](float left, float bottom, float size, int32_t id) {
    return std::make_shared<CBoxShape>(Box(left, bottom, left + size, bottom + size, id));
  };
  struct Case {
    const char* what;
    ShapeList shapes;
    std::vector<float> widths;  // after nesting
    std::vector<int32_t> levels;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {"a frame inside a frame", {frame(100), frame(40)}, {40, 100}, {1, 0}, {1, 1}},
      {"nearly equal boxes become a double frame", {box(0, 0, 100, 3), box(2, 2, 95, 7)}, {100}, {7}, {2}},
      {"a box inside a frame keeps its higher level", {frame(100), box(10, 10, 30, 12)}, {30, 100}, {12, 0}, {0, 1}},
      {"a frame inside a box is raised above it", {frame(30), box(-10, -10, 100, 12)}, {30, 100}, {13, 12}, {1, 0}},
      {"small, medium, big", {frame(30), frame(60), frame(100)}, {30, 60, 100}, {1, 1, 0}, {1, 1, 1}},
      {"big, medium, small", {frame(100), frame(60), frame(30)}, {30, 60, 100}, {2, 1, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    ShapeList shapes = c.shapes;
    CPageFrameAnalyzer::NestShapes(&shapes);
    std::vector<float> widths;
    std::vector<int32_t> levels;
    std::vector<int32_t> kinds;
    for (const auto& s : shapes) {
      widths.push_back(s->rect.Width());
      levels.push_back(s->GetLevel());
      kinds.push_back(s->GetKind());
    }
    EXPECT_EQ(widths, c.widths) << c.what;
    EXPECT_EQ(levels, c.levels) << c.what;
    EXPECT_EQ(kinds, c.kinds) << c.what;
  }
}

TEST(FrameRegions, ASmallerShapeCountsAsInsideWithMoreThanFourFifthsOfItsArea) {
  // A 10 x 10 box overlapping a 10 x 20 box by 8.5 (0.85) or 8 (0.8) of its width.
  for (float inside : {8.5f, 8.0f}) {
    CBoxShape large(Box(0, 0, 10, 20, 1));
    CBoxShape small(Box(10 - inside, 0, 20 - inside, 10, 2));
    EXPECT_EQ(ShapeCovers(large, small), inside > 8.0f) << inside;
  }
  // Without area a shape covers nothing, so two equal ones are never
  // exchanged.
  CBoxShape line(Box(0, 0, 10, 0, 1));
  EXPECT_FALSE(ShapeCovers(line, line));
}

TEST(FrameRegions, FramesUnderEightInTheMatrixAreDroppedUnlessAllAreKept) {
  for (uint32_t keepAll : {0u, 1u}) {
    Input in;
    in.keepAllGrids = keepAll;
    in.matrix = CPdfiumMatrix(1, 0, 0, 0.1f, 0, 0);  // heights shrink tenfold
    Frame(&in, 0, 100, 0, 79, 0);
    auto a = Analyse(in);
    EXPECT_EQ(a->regions.size(), keepAll ? 1u : 0u) << keepAll;
    if (!keepAll) {
      for (int32_t owner : a->horizontalOwner) EXPECT_EQ(owner, -1);
    }
  }
}

TEST(FrameRegions, ARulingRunningFivePastItsFrameStaysFree) {
  struct Case {
    float overrun;
    int32_t owner;
  };
  for (const Case& c : {Case{4.9f, 0}, Case{5.0f, -1}}) {
    Input in;
    Frame(&in, 0, 100, 0, 50, 0, c.overrun);
    auto a = Analyse(in);
    ASSERT_EQ(a->regions.size(), 1u);
    // The upper ruling is the one that runs on.
    for (size_t i = 0; i < a->horizontalRulings.size(); ++i) {
      const int32_t expected = a->horizontalRulings[i].id == 0 ? c.owner : 0;
      EXPECT_EQ(a->horizontalOwner[i], expected) << c.overrun;
    }
  }
}

TEST(FrameRegions, LongListsAreSortedAndThinnedWithoutNesting) {
  Input in;
  // 199 separate boxes, and nearly equal nested boxes that nesting would
  // join; with the two corner boxes 201 shapes.
  for (int i = 0; i < 197; ++i) in.boxes.push_back(Box(i * 20.0f, 0, i * 20.0f + 10, 10, 100 + i));
  in.boxes.push_back(Box(0, 100, 100, 200, 1));
  in.boxes.push_back(Box(1, 101, 99, 199, 2));
  in.boxes.push_back(Box(0, 500, 10, 510, 3));
  in.boxes.push_back(Box(0, 490, 20, 510, 4));
  ASSERT_EQ(in.boxes.size(), 201u);
  auto a = Analyse(in);
  // The larger of the two boxes sharing a top-left corner is dropped; no
  // double frame forms; every level stays the box id.
  EXPECT_EQ(a->regions.size(), 200u);
  for (const auto& r : a->regions) {
    EXPECT_NE(r->GetRect(), CPdfiumRect::FromLRBT(0, 20, 490, 510));
    EXPECT_GE(r->GetLevel(), 1);
  }
  EXPECT_EQ(a->regions.front()->GetRect(), CPdfiumRect::FromLRBT(0, 10, 500, 510));
}

TEST(FrameRegions, RunsWithoutShapesOrWithTooManyGiveUp) {
  int32_t result = 0;
  auto empty = Analyse(Input{}, &result);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(empty->regions.empty());
  Input many;
  for (int i = 0; i < 50001; ++i) many.boxes.push_back(Box(0, 0, 10, 10, i));
  auto a = Analyse(many, &result);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(a->regions.empty());
}

TEST(FrameRegionsHostile, TooManyRulingsOrPairsGiveNoFramesAndKeepTheBoxes) {
  struct Case {
    const char* what;
    int rulings;  // each way
  };
  for (const Case& c : {Case{"4,002 rulings", 2001}, Case{"2,001 pairs", 46}}) {
    Input in;
    // Long crossing hairlines a few points apart: every two of a
    // direction pair.
    for (int i = 0; i < c.rulings; ++i) {
      in.horizontal.push_back(Ruling(0, 1000, i * 6.0f, i));
      in.vertical.push_back(Ruling(0, 1000, i * 6.0f, 10000 + i));
    }
    in.boxes = {Box(2000, 2000, 2100, 2100, 5)};
    int32_t result = 0;
    auto a = Analyse(in, &result);
    ASSERT_EQ(a->regions.size(), 1u) << c.what;
    EXPECT_EQ(a->regions.front()->GetLevel(), 5) << c.what;
  }
  // 45 each way make 990 + 990 pairs: frames are searched.
  Input in;
  for (int i = 0; i < 45; ++i) {
    in.horizontal.push_back(Ruling(0, 1000, i * 6.0f, i));
    in.vertical.push_back(Ruling(0, 1000, i * 6.0f, 10000 + i));
  }
  int32_t result = 0;
  auto a = Analyse(in, &result);
  EXPECT_EQ(result, -1) << "990 x 990 frames are more than a run keeps";
}

TEST(FrameRegionsHostile, ZeroAreaShapesOfOneRectangleEndTheNesting) {
  Input in;
  // Thick verticals at one position: frames of no width, twice over.
  for (int copy = 0; copy < 2; ++copy) {
    in.horizontal.push_back(Ruling(0, 100, 0, copy * 10 + 0));
    in.horizontal.push_back(Ruling(0, 100, 50, copy * 10 + 1));
    in.vertical.push_back(Ruling(0, 50, 40, copy * 10 + 2, 2.5f));
  }
  auto a = Analyse(in);
  // Each region comes from one shape of the nesting pass, which takes no
  // more than its cap.
  EXPECT_LE(a->regions.size(), region_limits::kMaxNestedShapes);
  for (const auto& r : a->regions) EXPECT_GE(r->GetRect().Height(), 8.0f);
}

}  // namespace
