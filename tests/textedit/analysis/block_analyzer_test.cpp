/*
 * Runs block analysis on hand-placed words, with fake rectangle regions, table cells and run
 * building. Regions are registered with the analyzer first; analysing a block then moves words
 * into regions and cells, builds groups that hold line groups of lines, and records boxes in the
 * block's context. The tests read the outcome from the block's pieces, groups and context, and
 * some call AssignRectRegions alone to see the state before the remaining pieces are grouped.
 */
#include "textedit/analysis/block_analyzer.h"

#include <gtest/gtest.h>

#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/region_analysis.h"
#include "textedit/analysis/run_builder.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakePiece;
using testing::FakeRun;
using testing::MakePiece;

// Gives one run per piece and never fails, so a false result from the analyzer has another cause
// than run building.
class FakeRunBuilder : public RunBuilder {
 public:
  bool Attach(const std::shared_ptr<AnalysisBlock>&) override { return true; }
  bool BuildRuns(const std::vector<std::shared_ptr<CTextPiece>>& pieces,
                 std::vector<std::shared_ptr<CRunElement>>* runs) override {
    for (const auto& p : pieces) {
      runs->push_back(std::make_shared<FakeRun>(p->GetText(), 10.0f, 0, *p->GetRect(), p->GetSpaceWidth()));
    }
    return true;
  }
};

// Keeps the block that the analysis hands it, so a test can read afterwards what the region took.
// The block is null until SetBlock is called.
class FakeRegion : public CAnalysisRegion {
 public:
  FakeRegion(CPdfiumRect rect, int32_t kind, int32_t id = 0) : rect_(rect), kind_(kind), id_(id) {}
  CPdfiumRect GetRect() const override { return rect_; }
  std::shared_ptr<AnalysisBlock> GetBlock() const override { return block_; }
  void SetBlock(const std::shared_ptr<AnalysisBlock>& block) override { block_ = block; }
  int32_t GetId() const override { return id_; }
  int32_t GetKind() const override { return kind_; }

 private:
  CPdfiumRect rect_;
  int32_t kind_;
  int32_t id_;
  std::shared_ptr<AnalysisBlock> block_;
};

class FakeTable : public CTableRegionSet {
 public:
  explicit FakeTable(std::vector<CPdfiumRect> cells) : rects_(std::move(cells)), cells_(rects_.size()) {}
  int32_t GetCount() const override { return static_cast<int32_t>(rects_.size()); }
  CPdfiumRect GetCellRect(int32_t i) const override { return i >= 0 && i < GetCount() ? rects_[i] : CPdfiumRect(); }
  // A cell is created at the first request and kept, so later calls return the same region with
  // the block set on it. An index out of range gives null here and an empty-constructed rectangle
  // in GetCellRect.
  std::shared_ptr<CAnalysisRegion> GetCell(int32_t i) override {
    if (i < 0 || i >= GetCount()) return nullptr;
    if (!cells_[i]) cells_[i] = std::make_shared<FakeRegion>(rects_[i], kCellRegionKind);
    return cells_[i];
  }

 private:
  // Must stay declared before `cells_`: the constructor sizes that list from `rects_`, and members
  // are initialised in the order of their declaration.
  std::vector<CPdfiumRect> rects_;
  std::vector<std::shared_ptr<CAnalysisRegion>> cells_;
};

// Words share their text and size, so only the box and the order number tell them apart.
std::shared_ptr<FakePiece> Word(float left, float right, float bottom, float top, int32_t order = 0) {
  return MakePiece(Box(left, right, bottom, top), L"word", 5.0f, 10.0f, order);
}

// Each block gets a new context, so the boxes counted in a test come from that block's own
// analysis.
std::shared_ptr<AnalysisBlock> BlockOf(std::vector<std::shared_ptr<CTextPiece>> pieces) {
  auto block = std::make_shared<AnalysisBlock>();
  InitAnalysisBlock(block.get(), BlockDirection{}, std::make_shared<BlockContext>());
  block->pieces = std::move(pieces);
  return block;
}

CBlockAnalyzer MakeAnalyzer() {
  CBlockAnalyzer analyzer;
  analyzer.SetSource(std::make_shared<FakeRunBuilder>());
  return analyzer;
}

// Pieces close to the highest or the lowest top are marked along with it: 97 is 3 below 100 and
// marked, 94 is 6 below and not, and 50 is marked with the lowest top 46. A piece that stands
// alone is not marked.
TEST(MarkEdgeLines, HighestAndLowestLines) {
  const struct {
    std::vector<float> tops;
    std::vector<bool> marked;
  } cases[] = {
      {{100}, {false}},
      {{100, 97, 50, 46}, {true, true, true, true}},
      {{100, 94, 10}, {true, false, true}},
      {{100, 100, 60, 30}, {true, true, false, true}},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<CTextPiece>> pieces;
    for (float top : c.tops) pieces.push_back(Word(0, 10, top - 8, top));
    MarkEdgeLines(pieces);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->IsEdgeLine(), c.marked[i]) << c.tops[i];
  }
}

TEST(BlockAnalyzer, EmptyListAndNullSecondBlock) {
  CBlockAnalyzer analyzer = MakeAnalyzer();
  EXPECT_FALSE(analyzer.AnalyzeBlocks({}));
  auto first = BlockOf({Word(0, 30, 90, 100), Word(0, 30, 76, 86, 1)});
  // Blocks are analysed in list order and nothing is undone on failure: the null block makes the
  // call return false, but the first block keeps its groups.
  EXPECT_FALSE(analyzer.AnalyzeBlocks({first, nullptr}));
  EXPECT_FALSE(first->groups.empty());
  // A block without pieces is valid input, unlike a list without blocks.
  EXPECT_TRUE(analyzer.AnalyzeBlocks({BlockOf({})}));
}

TEST(RegionAnalysis, EmptyRegionsAndTablesLeaveBoxes) {
  CBlockAnalyzer analyzer = MakeAnalyzer();
  analyzer.GetRectRegions().push_back(std::make_shared<FakeRegion>(Box(300, 340, 300, 340), kRectRegionKind));
  analyzer.GetRectRegions().push_back(std::make_shared<FakeRegion>(Box(400, 440, 300, 320), kRectRegionKind));
  analyzer.GetTableRegions().push_back(
      std::make_shared<FakeTable>(std::vector<CPdfiumRect>{Box(0, 50, 500, 520), Box(50, 100, 500, 520)}));
  // The word lies at heights 90 to 100, outside both regions and both cells, so all of them stay
  // empty.
  auto block = BlockOf({Word(0, 30, 90, 100)});
  ASSERT_TRUE(analyzer.AnalyzeBlocks({block}));
  const auto& boxes = block->context->boxes;
  ASSERT_EQ(boxes.size(), 2u);
  // The table's box comes first although the rectangle regions were registered before the table.
  EXPECT_EQ(boxes[0].kind, 4);  // the table's area, both cells
  EXPECT_FLOAT_EQ(boxes[0].left, 0);
  EXPECT_FLOAT_EQ(boxes[0].right, 100);
  EXPECT_EQ(boxes[1].kind, 3);  // the 40 x 40 region; the 40 x 20 one adds none
  EXPECT_FLOAT_EQ(boxes[1].left, 300);
}

TEST(RegionAnalysis, TableCellsBecomeGroupsOfTheirOwn) {
  CBlockAnalyzer analyzer = MakeAnalyzer();
  analyzer.GetTableRegions().push_back(
      std::make_shared<FakeTable>(std::vector<CPdfiumRect>{Box(0, 100, 0, 20), Box(100, 200, 0, 20)}));
  // Two cells side by side whose words would otherwise make one line.
  auto block = BlockOf({Word(60, 95, 5, 15, 0), Word(105, 140, 5, 15, 1), Word(0, 200, 40, 50, 2)});
  ASSERT_TRUE(analyzer.AnalyzeBlocks({block}));
  size_t lines = 0;
  for (const auto& g : block->groups) {
    for (const auto& lg : g->lineGroups) lines += lg->children.size();
  }
  // One line for each cell and one for the word above the table; if the cells did not keep their
  // words apart, the count would be 2.
  EXPECT_EQ(lines, 3u);
  EXPECT_GE(block->groups.size(), 3u);
}

// A 20 x 10 region is small enough to be widened before it collects pieces. The widened area
// reaches `near`, which sticks out of it, and the region is refused as a whole, even for the piece
// it fully holds.
TEST(RegionAnalysis, SmallRegionWithAPieceStickingOutGetsNothing) {
  CBlockAnalyzer analyzer = MakeAnalyzer();
  auto region = std::make_shared<FakeRegion>(Box(100, 120, 100, 110), kRectRegionKind);
  analyzer.GetRectRegions().push_back(region);
  auto inside = Word(102, 118, 101, 109, 0);
  auto near = Word(125, 140, 101, 109, 1);  // 5 right of the region
  auto block = BlockOf({inside, near});
  ASSERT_TRUE(AssignRectRegions(&analyzer, block));
  // No piece is lost, but the order changes: `inside` was first in the list and now follows
  // `near`.
  ASSERT_EQ(block->pieces.size(), 2u);
  EXPECT_EQ(block->pieces.back(), inside);  // back at the end of the list
  // The refused region still has a block, an empty one; the test reads through it without a null
  // check.
  EXPECT_TRUE(region->GetBlock()->pieces.empty());
}

TEST(RegionAnalysis, RegionFramingASingleLineGoesBackToTheFlow) {
  const struct {
    float lineRight;
    bool separate;
  } cases[] = {{95, false}, {85, true}};  // the line fills 95 or 85 % of the width, 70 % of the height
  // Only the line's width differs between the cases, so the limit tested lies between 85 and 95 %
  // of the region's width.
  for (const auto& c : cases) {
    CBlockAnalyzer analyzer = MakeAnalyzer();
    analyzer.GetRectRegions().push_back(std::make_shared<FakeRegion>(Box(0, 100, 0, 100), kRectRegionKind));
    auto block = BlockOf({Word(0, c.lineRight, 15, 85), Word(0, 50, 300, 310, 1)});
    ASSERT_TRUE(AssignRectRegions(&analyzer, block));
    // A region that stays separate takes its line out of the pieces, adds one group and records
    // one box. One that goes back leaves both pieces in the list and neither group nor box. The
    // second word, at height 300, is in the list either way.
    EXPECT_EQ(block->groups.size(), c.separate ? 1u : 0u) << c.lineRight;
    EXPECT_EQ(block->pieces.size(), c.separate ? 1u : 2u) << c.lineRight;
    EXPECT_EQ(block->context->boxes.size(), c.separate ? 1u : 0u) << c.lineRight;
  }
}

TEST(RegionAnalysis, ManyRectangleRegions) {
  // The two counts stand on either side of the limit for widening. Regions 20 wide at a step of 30
  // leave gaps of 10, so only the first one holds a word.
  for (size_t count : {200u, 201u}) {
    CBlockAnalyzer analyzer = MakeAnalyzer();
    for (size_t i = 0; i < count; ++i) {
      const float x = 30.0f * static_cast<float>(i);
      analyzer.GetRectRegions().push_back(std::make_shared<FakeRegion>(Box(x, x + 20, 0, 10), kRectRegionKind));
    }
    // A word in the first region and one 5 beside it.
    auto inside = Word(2, 18, 2, 8, 0);
    auto beside = Word(-12, -2, 2, 8, 1);
    auto block = BlockOf({inside, beside});
    ASSERT_TRUE(analyzer.AnalyzeBlocks({block})) << count;
    // At 200 the small region is widened and refused, so both words make one
    // line; at 201 it takes its word without widening, and its box goes to
    // the narrowed block's copied context, which is dropped.
    size_t regionLines = 0;
    for (const auto& g : block->groups) {
      for (const auto& lg : g->lineGroups) regionLines += lg->children.size();
    }
    EXPECT_EQ(regionLines, count == 201 ? 2u : 1u) << count;
    EXPECT_TRUE(block->context->boxes.empty()) << count;
  }
}

// The id decides first, the higher one leading: `keyed` with 9 goes before `inner` with 5 although
// their boxes do not touch. With equal ids the region inside the other goes first. A null first
// argument compares false.
TEST(RegionAnalysis, CompareRegionsPutsInnerFirstAndSortEndsForAnyOrder) {
  auto outer = std::make_shared<FakeRegion>(Box(0, 100, 0, 100), kRectRegionKind, 5);
  auto inner = std::make_shared<FakeRegion>(Box(10, 20, 10, 20), kRectRegionKind, 5);
  auto keyed = std::make_shared<FakeRegion>(Box(0, 1, 0, 1), kRectRegionKind, 9);
  EXPECT_TRUE(CompareRegions(inner, outer));
  EXPECT_FALSE(CompareRegions(outer, inner));
  EXPECT_TRUE(CompareRegions(keyed, inner));
  EXPECT_FALSE(CompareRegions(nullptr, inner));
  std::vector<std::shared_ptr<CAnalysisRegion>> list{outer, inner, keyed};
  SortRegions(&list);
  EXPECT_EQ(list, (std::vector<std::shared_ptr<CAnalysisRegion>>{keyed, inner, outer}));
  // Overlapping rectangles that contradict each other: the sort still ends
  // with the same regions.
  std::vector<std::shared_ptr<CAnalysisRegion>> tangled;
  // The ids are all 0 here, so the rectangles alone decide. The remainder scatters the left edges:
  // i = 1 gives 37 to 86 across and 18.5 to 97 up, i = 3 gives 10 to 57 and 5 to 90, which overlap
  // without nesting.
  for (int i = 0; i < 300; ++i) {
    const float s = static_cast<float>((i * 37) % 101);
    tangled.push_back(std::make_shared<FakeRegion>(Box(s, s + 50 - (i % 7), s / 2, 60 + (i % 5) * s), kRectRegionKind));
  }
  auto copy = tangled;
  SortRegions(&tangled);
  // Ordering both lists by pointer leaves a comparison of their contents only, so a region lost or
  // doubled by SortRegions shows up whatever order it chose.
  std::sort(copy.begin(), copy.end());
  auto sorted = tangled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, copy);
}

// Ten thousand framed regions nested one in the other, outermost first,
// around a few lines: the pieces end in the groups once, and two analyses
// give the same groups.
TEST(RegionAnalysis, HostileNestedRegions) {
  // Builds a new analyzer and block at each call, so the second analysis cannot draw on state left
  // by the first.
  const auto analyse = [] {
    CBlockAnalyzer analyzer = MakeAnalyzer();
    for (int i = 0; i < 10000; ++i) {
      // Each frame is 0.01 smaller on every side. The innermost still spans about 0 to 200, which
      // holds the lines with bottoms from 180 down to 0; the last four, down to -48, fit only in
      // wider frames.
      const float d = 0.01f * static_cast<float>(i);
      analyzer.GetRectRegions().push_back(
          std::make_shared<FakeRegion>(Box(-100 + d, 300 - d, -100 + d, 300 - d), kRectRegionKind));
    }
    std::vector<std::shared_ptr<CTextPiece>> pieces;
    for (int i = 0; i < 20; ++i) pieces.push_back(Word(0, 150, 180.0f - 12 * i, 190.0f - 12 * i, i));
    auto block = BlockOf(pieces);
    EXPECT_TRUE(analyzer.AnalyzeBlocks({block}));
    std::vector<size_t> shape;
    for (const auto& g : block->groups) {
      // Recording the lines of each line group in order lets the comparison catch a different
      // grouping, not just a different total.
      for (const auto& lg : g->lineGroups) shape.push_back(lg->children.size());
    }
    return shape;
  };
  const auto first = analyse();
  size_t lines = 0;
  for (size_t n : first) lines += n;
  EXPECT_EQ(lines, 20u);
  EXPECT_EQ(analyse(), first);
}

}  // namespace
}  // namespace textedit::analysis
