// Path and segment items over the platform's own path objects: equality,
// similarity, the unordered path pass and its bounds.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "tests/hostapi/compare/fake_items.h"
#include "tests/hostapi/compare/graphics_fixture.h"
#include "hostapi/compare/compare_path_item.h"
#include "hostapi/compare/compare_result.h"
#include "hostapi/compare/compare_result_list.h"
#include "hostapi/compare/compare_segment_item.h"
#include "hostapi/compare/compare_state.h"
#include "hostapi/compare/item_sequence_diff.h"

namespace textedit::compare {
namespace {

using testing::CScriptedProgress;
using testing::MakePathObject;
using testing::MakePolyline;

// A parent whose only children are the given path items (key 9).
class CPathParent final : public CCompareItem {
 public:
  explicit CPathParent(std::shared_ptr<CCompareState> state) : CCompareItem(0, std::move(state), PdfMatrix{}) {}
  int32_t GetKind() override { return kPdfCompareLine; }
  PdfRect GetBBox() override { return {}; }
  bool IsSame(CCompareItem*) override { return false; }
  bool IsSimilar(CCompareItem*) override { return false; }
  bool CompareWhole(CCompareItem*, IPdfProgress*) override { return false; }
  CCompareItemList paths;

 protected:
  uint32_t ComputeHash() override { return 1; }
  std::shared_ptr<CCompareChildren> BuildChildren() override {
    auto children = std::make_shared<CCompareChildren>();
    (*children)[kPdfComparePath] = paths;
    return children;
  }
};

struct CPathSide {
  std::vector<std::unique_ptr<CPdfiumPathObject>> objects;
  PdfRef<CPathParent> parent;
  CPathSide(const std::shared_ptr<CCompareState>& state) : parent(new CPathParent(state)) {}
  CComparePathItem* Add(std::unique_ptr<CPdfiumPathObject> object, const std::shared_ptr<CCompareState>& state) {
    objects.push_back(std::move(object));
    auto* item = NewPathItem(objects.back().get(), state, 0, PdfMatrix{});
    parent->paths.emplace_back(item);
    return item;
  }
};

std::vector<IPdfCompareResult*> Records(IPdfCompareResults* results) {
  std::vector<IPdfCompareResult*> records;
  if (!results) return records;
  auto& list = static_cast<CCompareResultList*>(results)->Records();
  for (auto& record : list) records.push_back(record.Get());
  return records;
}

TEST(ComparePathItems, SamePointsAreSameAMovedPointIsOnlySimilarAndFlagsCount) {
  auto state = std::make_shared<CCompareState>();
  const std::vector<CPdfiumPoint> zigzag = {{10, 10}, {50, 80}, {90, 10}, {130, 80}};
  std::vector<CPdfiumPoint> moved = zigzag;
  moved[3].y += 3;  // the last segment moves beyond the 2.1 tolerance
  auto a = MakePolyline(zigzag);
  auto b = MakePolyline(zigzag);
  auto c = MakePolyline(moved);
  PdfRef<CComparePathItem> pa(NewPathItem(a.get(), state, 0, PdfMatrix{}));
  PdfRef<CComparePathItem> pb(NewPathItem(b.get(), state, 0, PdfMatrix{}));
  PdfRef<CComparePathItem> pc(NewPathItem(c.get(), state, 0, PdfMatrix{}));
  EXPECT_TRUE(ItemsEqual(pa.Get(), pb.Get()));
  EXPECT_FALSE(pa->IsSame(pc.Get()));
  EXPECT_TRUE(pa->IsSimilar(pc.Get()));
  EXPECT_TRUE(pc->IsSimilar(pa.Get()));

  // A line to a point and a move to the same point differ.
  auto line = MakePathObject({{0, 0, PdfiumPathPointType::kMoveTo}, {100, 0, PdfiumPathPointType::kLineTo}});
  auto move = MakePathObject({{0, 0, PdfiumPathPointType::kMoveTo}, {100, 0, PdfiumPathPointType::kMoveTo}});
  PdfRef<CComparePathItem> pl(NewPathItem(line.get(), state, 0, PdfMatrix{}));
  PdfRef<CComparePathItem> pm(NewPathItem(move.get(), state, 0, PdfMatrix{}));
  EXPECT_FALSE(pl->IsSame(pm.Get()));
}

TEST(ComparePathItems, SegmentsAreMappedToPageSpaceAndGiveTheirEndPoints) {
  auto state = std::make_shared<CCompareState>();
  auto object = MakePolyline({{1, 2}, {5, 6}, {9, 2}});
  object->matrix = CPdfiumMatrix(2, 0, 0, 2, 100, 0);  // the CTM the path was painted with
  PdfRef<CComparePathItem> path(NewPathItem(object.get(), state, 4, PdfMatrix{1, 0, 0, 1, 0, 10}));
  const CCompareChildren* children = path->GetChildren();
  ASSERT_NE(children, nullptr);
  const CCompareItemList& segments = children->at(kPdfComparePathSegment);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0]->GetPageIndex(), 4u);
  const PdfRect first = segments[0]->GetBBox();  // {x1, x2, y1, y2}
  EXPECT_FLOAT_EQ(first.left, 102);
  EXPECT_FLOAT_EQ(first.right, 110);
  EXPECT_FLOAT_EQ(first.bottom, 14);
  EXPECT_FLOAT_EQ(first.top, 22);
  // The record of a segment gives its start point twice, then its end.
  PdfRef<CCompareResult> record(NewCompareResult(segments[1].Get(), nullptr));
  const PdfQuad quad = record->GetOldQuad();
  EXPECT_FLOAT_EQ(quad.points[0].x, 110);
  EXPECT_FLOAT_EQ(quad.points[1].y, 22);
  EXPECT_FLOAT_EQ(quad.points[2].x, 118);
  EXPECT_FLOAT_EQ(quad.points[3].y, 14);

  // A path of one point has no segments and is similar to nothing.
  auto dot = MakePolyline({{3, 3}});
  PdfRef<CComparePathItem> single(NewPathItem(dot.get(), state, 0, PdfMatrix{}));
  EXPECT_EQ(single->GetChildren()->count(kPdfComparePathSegment), 0u);
  EXPECT_FALSE(single->IsSimilar(single.Get()));
  EXPECT_TRUE(single->IsSame(single.Get()));
}

TEST(ComparePathItems, ClippedPathsAreBoxedByWhatTheClipLetsThrough) {
  auto state = std::make_shared<CCompareState>();
  auto object = MakePolyline({{0, 0}, {200, 100}});
  CPdfiumPath clip;
  clip.GetWritable()->AppendRect(50, 0, 120, 400);
  object->clipPath.AppendPath(clip, PdfiumFillMode::kWinding);
  PdfRef<CComparePathItem> path(NewPathItem(object.get(), state, 0, PdfMatrix{}));
  const PdfRect box = path->GetBBox();
  EXPECT_FLOAT_EQ(box.left, 50);
  EXPECT_FLOAT_EQ(box.right, 120);
  EXPECT_FLOAT_EQ(box.bottom, 0);
  EXPECT_FLOAT_EQ(box.top, 100);
}

TEST(ComparePathItems, PathPassIgnoresOrderAndPairsAChangedPath) {
  auto state = std::make_shared<CCompareState>();
  CPathSide olds(state), news(state);
  for (int i = 0; i < 5; ++i) olds.Add(MakePolyline({{0, 10.0f * i}, {50, 10.0f * i + 5}, {100, 10.0f * i}}), state);
  for (int i = 4; i >= 0; --i) news.Add(MakePolyline({{0, 10.0f * i}, {50, 10.0f * i + 5}, {100, 10.0f * i}}), state);
  EXPECT_EQ(DiffItemSequences(olds.parent.Get(), news.parent.Get(), nullptr, state), nullptr);

  // One path gets a moved end point, one is removed and one is new.
  CPathSide changed(state);
  changed.Add(MakePolyline({{0, 40}, {50, 45}, {100, 40}}), state);
  changed.Add(MakePolyline({{0, 30}, {50, 35}, {100, 36}}), state);  // moved: similar to old path 3
  changed.Add(MakePolyline({{0, 20}, {50, 25}, {100, 20}}), state);
  changed.Add(MakePolyline({{0, 10}, {50, 15}, {100, 10}}), state);
  changed.Add(MakePolyline({{300, 300}, {400, 400}}), state);  // new
  PdfRef<IPdfCompareResults> results(DiffItemSequences(olds.parent.Get(), changed.parent.Get(), nullptr, state));
  ASSERT_TRUE(results);
  std::vector<std::pair<int32_t, float>> got;
  for (IPdfCompareResult* record : Records(results.Get())) {
    const PdfQuad quad = record->GetKind() == kPdfCompareInsert ? record->GetNewQuad() : record->GetOldQuad();
    got.emplace_back(record->GetKind(), quad.points[0].y);
  }
  // In reading order: the new path at the top, then the modified path
  // (old box bottom 30), then the deleted one at the bottom (old path 0).
  const std::vector<std::pair<int32_t, float>> expected = {
      {kPdfCompareInsert, 300}, {kPdfCompareModify, 30}, {kPdfCompareDelete, 0}};
  EXPECT_EQ(got, expected);
}

TEST(HostileComparePaths, HundredThousandPathsEndInBoundedWork) {
  auto state = std::make_shared<CCompareState>();
  CPathSide olds(state), news(state);
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    const float x = static_cast<float>(i % 1000) * 0.5f;
    const float y = static_cast<float>(i / 1000) * 7.0f;
    olds.Add(MakePolyline({{x, y}, {x + 3, y + 5}}), state);
    // Every tenth path moves by 3 points; the rest are the same, in reverse.
    const float shift = i % 10 == 0 ? 3.0f : 0.0f;
    news.Add(MakePolyline({{x + shift, y}, {x + 3 + shift, y + 5}}), state);
  }
  std::reverse(news.parent->paths.begin(), news.parent->paths.end());
  PdfRef<IPdfCompareResults> results(DiffItemSequences(olds.parent.Get(), news.parent.Get(), nullptr, state));
  ASSERT_TRUE(results);
  // Each moved path shares no segment with its old self, so it is a
  // delete and an insert unless it lands on another old path's segments.
  uint64_t changes = 0;
  for (IPdfCompareResult* record : Records(results.Get())) changes += record->GetKind() == kPdfCompareModify ? 2 : 1;
  EXPECT_GE(changes, 2u * kCount / 10 - 200);
  EXPECT_LE(changes, 2u * kCount / 10);

  // 10^5 paths with one box and different insides: the pair tests run out
  // of budget, the rest become deletes and inserts, and the run ends.
  CPathSide sameBoxOld(state), sameBoxNew(state);
  for (int i = 0; i < kCount; ++i) {
    const float kink = static_cast<float>(i % 5000) * 0.01f;
    sameBoxOld.Add(MakePolyline({{0, 0}, {50 + kink, 50}, {100, 100}}), state);
    sameBoxNew.Add(MakePolyline({{0, 0}, {50 + kink, 50 - kink}, {100, 100}}), state);
  }
  PdfRef<IPdfCompareResults> bounded(
      DiffItemSequences(sameBoxOld.parent.Get(), sameBoxNew.parent.Get(), nullptr, state));
  EXPECT_TRUE(bounded);

  // A stop at the first report ends the pass without records.
  CScriptedProgress progress;
  progress.stopAfter = 1;
  EXPECT_EQ(DiffItemSequences(olds.parent.Get(), news.parent.Get(), &progress, state), nullptr);
  EXPECT_LE(progress.queries, 3);
}

}  // namespace
}  // namespace textedit::compare
