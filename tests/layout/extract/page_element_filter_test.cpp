// The element filter's three passes on pages whose lists are filled by
// hand: path classes, backgrounds, white boxes, list-size limits,
// clustering, merging, numbering and the picture element.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "layout/extract/page_element_filter.h"
#include "layout/model/image_element.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/region_element.h"
#include "layout/model/text_frame.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

using namespace capturetest;

// The components run from 0 to 1 in device RGB, so Rgb(1, 1, 1) is the white that the path classes
// single out and Rgb(1, 0, 0) stands for a visible colour.
CPdfiumColor Rgb(float r, float g, float b) {
  CPdfiumColor colour(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const std::array<float, 3> values = {r, g, b};
  colour.SetValue(values);
  return colour;
}

// A page of 612 x 792 and path objects kept alive for its elements.
class FilterTest : public ::testing::Test {
 protected:
  // Every test starts from a page captured from empty content and then fills the page lists
  // itself. The layout is reached through a plain pointer taken from doc_, so doc_ has to stay in
  // place for as long as page_ is used.
  void SetUp() override {
    doc_ = CaptureContent("");
    ASSERT_TRUE(doc_->IsOpen());
    page_ = doc_->GetLayout();
  }

  // Builds a path element over a real path object, so that fill mode, stroke flag and colour are
  // read from the object while rect and order number sit on the element. With kNone and no stroke
  // the colour has no visible effect.
  std::shared_ptr<CPathElement> Path(const CPdfiumRect& rect, PdfiumFillMode fill, const CPdfiumColor& colour,
                                     uint64_t order = 1, bool stroke = false) {
    auto object = std::make_unique<CPdfiumPathObject>();
    object->DefaultStates();
    object->fillMode = fill;
    object->stroke = stroke;
    object->colorState.SetFillColor(colour);
    object->colorState.SetStrokeColor(colour);
    CPdfiumPathData data;
    data.AppendRect(rect);
    *object->path.GetWritable() = data;
    // The element gets a plain pointer to the object. It must be taken before the unique_ptr is
    // moved into objects_ below; the move leaves the address unchanged, so the pointer stays good
    // until the fixture ends.
    auto element = std::make_shared<CPathElement>(object.get(), CPdfiumMatrix());
    element->rect = rect;
    element->orderNumber = order;
    objects_.push_back(std::move(object));
    return element;
  }
  // The order number defaults to 1, the earliest used here, so a test about drawing order has to
  // pass its own.
  std::shared_ptr<CPageElement> Raster(const CPdfiumRect& rect, uint64_t order = 1) {
    auto element = MakeRasterRect(rect);
    element->orderNumber = order;
    return element;
  }

  std::unique_ptr<CapturedDocument> doc_;
  CLayoutPage* page_ = nullptr;
  std::vector<std::unique_ptr<CPdfiumPathObject>> objects_;
};

// Arguments go left, right, bottom, top, with y growing upwards: Box(10, 20, 700, 710) is a 10 by
// 10 square near the top of the 792-high page.
CPdfiumRect Box(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

TEST_F(FilterTest, PathClasses) {
  const CPdfiumRect box = page_->GetPageSize();
  const CPdfiumColor white = Rgb(1, 1, 1), red = Rgb(1, 0, 0);
  // The 10 by 10 square is far from spanning the page, so in this and the next four checks only
  // fill mode, colour and stroke decide the class.
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(10, 20, 10, 20), PdfiumFillMode::kEvenOdd, red), box),
            PathClass::kKeep);
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(10, 20, 10, 20), PdfiumFillMode::kEvenOdd, white), box),
            PathClass::kWhite);
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(10, 20, 10, 20), PdfiumFillMode::kWinding, red), box),
            PathClass::kNonzero);
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(10, 20, 10, 20), PdfiumFillMode::kNone, red), box),
            PathClass::kInvisible);
  // The same unfilled path as in the check before, but stroked: the stroke alone makes it count as
  // drawn.
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(10, 20, 10, 20), PdfiumFillMode::kNone, red, 1, true), box),
            PathClass::kKeep);
  // Spanning the page (within 5) keeps even a white or invisible path.
  EXPECT_EQ(CPageElementFilter::ClassifyPath(*Path(Box(-4, 616, -4, 796), PdfiumFillMode::kNone, white), box),
            PathClass::kKeep);
  // An element without a path object has no fill or colour to judge, and the classifier must keep
  // it rather than read through the null pointer.
  CPathElement bare(nullptr, CPdfiumMatrix());
  EXPECT_EQ(CPageElementFilter::ClassifyPath(bare, box), PathClass::kKeep);
}

TEST_F(FilterTest, AWhiteBoxStaysOnlyOverSomethingDrawnBeforeIt) {
  const CPdfiumColor white = Rgb(1, 1, 1);
  // Over nothing: removed.
  page_->pathElements = {Path(Box(100, 200, 100, 200), PdfiumFillMode::kEvenOdd, white, 5)};
  CPageElementFilter::Create()->PreFilter(*page_);
  EXPECT_TRUE(page_->pathElements.empty());
  // Over an image drawn before it: kept, at the end of the path list.
  auto red = Path(Box(300, 310, 300, 310), PdfiumFillMode::kEvenOdd, Rgb(1, 0, 0), 7);
  // The white box (order 5) shares the square from 150 to 200 with the image below (order 3), so
  // it hides something drawn earlier and has to survive.
  page_->pathElements = {Path(Box(100, 200, 100, 200), PdfiumFillMode::kEvenOdd, white, 5), red};
  page_->pictureElements = {Raster(Box(150, 250, 150, 250), 3)};
  CPageElementFilter::Create()->PreFilter(*page_);
  ASSERT_EQ(page_->pathElements.size(), 2u);
  // The white box was first in the list and red second. Red now leads because surviving white
  // boxes are put back after the other paths, whatever their order numbers: here 5 ends up behind
  // 7.
  EXPECT_EQ(page_->pathElements[0], red);
  // Drawn before the image: removed.
  page_->pathElements = {Path(Box(100, 200, 100, 200), PdfiumFillMode::kEvenOdd, white, 2)};
  // The picture list still holds the image of order 3 from the step before. The white box now has
  // order 2, so the image is painted over it and the box hides nothing.
  CPageElementFilter::Create()->PreFilter(*page_);
  EXPECT_TRUE(page_->pathElements.empty());
  // With a page background every white box stays.
  page_->pathElements = {Path(Box(100, 200, 100, 200), PdfiumFillMode::kEvenOdd, white, 2)};
  page_->pictureElements = {Raster(Box(0, 612, 0, 792))};
  CPageElementFilter::Create()->PreFilter(*page_);
  EXPECT_EQ(page_->pathElements.size(), 1u);
}

TEST_F(FilterTest, TransparentRastersAndOffPageElementsGo) {
  auto image = std::make_shared<CImageElement>(nullptr);
  image->rect = Box(0, 612, 0, 792);
  // The second raster starts at x = 700, past the right edge at 612, so it lies wholly off the
  // page; the other two lie within it.
  page_->pictureElements = {image, Raster(Box(700, 800, 0, 10)), Raster(Box(10, 20, 10, 20))};
  CPageElementFilter::Create()->PreFilter(*page_);
  // An image without a general state is opaque; the off-page rectangle goes.
  ASSERT_EQ(page_->pictureElements.size(), 2u);
  // The remaining elements keep their relative order, so the image is still first.
  EXPECT_EQ(page_->pictureElements[0], image);
}

TEST_F(FilterTest, ListSizeLimits) {
  const CPdfiumColor red = Rgb(1, 0, 0);
  // The two counts sit on either side of the limit for clustering: 10000 paths are still clustered
  // in the last pass, 10001 are not. The first pass already leaves both lists of paths alone.
  for (size_t count : {10000u, 10001u}) {
    SCOPED_TRACE(count);
    page_->pathElements.clear();
    for (size_t i = 0; i < count; ++i) {
      // Invisible paths, which the first pass would remove.
      page_->pathElements.push_back(Path(Box(10, 20, 10, 20), PdfiumFillMode::kNone, red, i + 1));
    }
    page_->pictureElements = {Raster(Box(700, 800, 0, 10))};
    auto filter = CPageElementFilter::Create();
    filter->PreFilter(*page_);
    EXPECT_EQ(page_->pathElements.size(), count);
    // The path limit does not switch off the picture side: the off-page raster is still removed at
    // both counts.
    EXPECT_TRUE(page_->pictureElements.empty());
    filter->MidFilter(*page_);
    EXPECT_EQ(page_->pathElements.size(), count);
    // Holding a shared pointer keeps this element readable after the last pass, whatever that pass
    // does to the page's list.
    const auto first = page_->pathElements.front();
    filter->mergeMode = kMergeOverlapping;
    // One filter object runs all three passes in their normal order here, with the merge mode set
    // just before the pass that clusters.
    filter->PostFilter(*page_, true);
    if (count == 10000u) {
      // One cluster of them all (they overlap): numbered 0.
      EXPECT_EQ(first->clusterNumber, 0);
    } else {
      EXPECT_EQ(first->clusterNumber, -1);
      EXPECT_EQ(page_->pathElements.size(), count);
    }
  }
}

// A nonzero-filled path that overlaps a picture leaves the path list and comes back in the picture
// list as a region with the path as its child. One that overlaps nothing stays a plain path.
TEST_F(FilterTest, MidFilterWrapsOverlappingNonzeroShapes) {
  const CPdfiumColor red = Rgb(1, 0, 0);
  auto overlapping = Path(Box(10, 50, 10, 50), PdfiumFillMode::kWinding, red, 4);
  auto alone = Path(Box(300, 320, 300, 320), PdfiumFillMode::kWinding, red, 5);
  page_->pathElements = {overlapping, alone};
  // The raster covers 0 to 40 and the first path 10 to 50 on both axes, so they share a 30 by 30
  // square. The second path starts at 300, clear of both.
  page_->pictureElements = {Raster(Box(0, 40, 0, 40), 1)};
  CPageElementFilter::Create()->MidFilter(*page_);
  ASSERT_EQ(page_->pathElements.size(), 1u);
  EXPECT_EQ(page_->pathElements[0], alone);
  ASSERT_EQ(page_->pictureElements.size(), 2u);
  // The type code is asserted first because the static_cast below is only valid for a region. The
  // raster keeps index 0 and the new region is appended after it.
  ASSERT_EQ(page_->pictureElements[1]->GetTypeCode(), PageElementType::kRegion);
  const auto& region = static_cast<const CRegionElement&>(*page_->pictureElements[1]);
  EXPECT_EQ(region.pathChildren, (std::vector<std::shared_ptr<CPathElement>>{overlapping}));
  // The region takes over the order number of the path it wraps, so it keeps the path's place in
  // the drawing order.
  EXPECT_EQ(region.orderNumber, 4u);
}

TEST_F(FilterTest, ClustersAreMergedOrCollapsedByMode) {
  for (uint32_t mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    // Both lists are emptied because the previous mode leaves its region in the picture list,
    // which would otherwise join the next cluster.
    page_->pathElements.clear();
    page_->pictureElements.clear();
    // 25 overlapping rectangles: too many members for merge mode 1.
    for (int i = 0; i < 25; ++i) page_->pictureElements.push_back(Raster(Box(10 + i, 60 + i, 10, 60), i + 1));
    auto filter = CPageElementFilter::Create();
    filter->mergeMode = mode;
    filter->PostFilter(*page_, true);
    ASSERT_EQ(page_->pictureElements.size(), 1u);
    ASSERT_EQ(page_->pictureElements[0]->GetTypeCode(), PageElementType::kRegion);
    const auto& region = static_cast<const CRegionElement&>(*page_->pictureElements[0]);
    EXPECT_EQ(region.graphicChildren.size(), 25u);
    EXPECT_EQ(region.orderNumber, 1u);
    // The region spans the union of its members: left edges run from 10 to 34 and right edges from
    // 60 to 84, giving 10 to 84, while all share 10 to 60 in height. Its order number is the
    // lowest of them, 1.
    EXPECT_EQ(region.rect, Box(10, 84, 10, 60));
    // A collapsed cluster is one member: no number.
    EXPECT_EQ(region.index, -1);
  }
}

// Clusters are numbered from 0 and a cluster of one takes no number. The lone path stands between
// the two pairs in the list, yet the second pair gets 1 and not 2.
TEST_F(FilterTest, ClusterNumbersRunWithoutGapsAndSinglesStayUnnumbered) {
  const CPdfiumColor red = Rgb(1, 0, 0);
  auto a1 = Path(Box(10, 20, 700, 710), PdfiumFillMode::kEvenOdd, red, 1);
  auto a2 = Path(Box(22, 30, 700, 710), PdfiumFillMode::kEvenOdd, red, 2);  // near a1
  auto single = Path(Box(300, 310, 400, 410), PdfiumFillMode::kEvenOdd, red, 3);
  auto b1 = Path(Box(10, 20, 100, 110), PdfiumFillMode::kEvenOdd, red, 4);
  // The pairs do not touch: a1 and a2 are 2 apart horizontally (20 to 22), b1 and b2 2 apart
  // vertically (110 to 112). Nearness alone joins them.
  auto b2 = Path(Box(10, 20, 112, 120), PdfiumFillMode::kEvenOdd, red, 5);
  page_->pathElements = {a1, a2, single, b1, b2};
  CPageElementFilter::Create()->PostFilter(*page_, true);
  EXPECT_EQ(a1->clusterNumber, 0);
  EXPECT_EQ(a2->clusterNumber, 0);
  EXPECT_EQ(single->clusterNumber, -1);
  EXPECT_EQ(b1->clusterNumber, 1);
  EXPECT_EQ(b2->clusterNumber, 1);
  // Numbering only tags the paths; none is merged or taken out of the list.
  EXPECT_EQ(page_->pathElements.size(), 5u);
  // Without tagging nothing is numbered.
  for (const auto& p : page_->pathElements) p->clusterNumber = -1;
  CPageElementFilter::Create()->PostFilter(*page_, false);
  for (const auto& p : page_->pathElements) EXPECT_EQ(p->clusterNumber, -1);
}

// Elements larger than half the page (over 242352 of 484704) leave the page's lists and become one
// picture held by the filter. The areas are 367200 and 423504 for the two paths and 420000 for the
// raster; the small path has 100.
TEST_F(FilterTest, LargeElementsFoldIntoOnePictureWithTheirObjects) {
  const CPdfiumColor red = Rgb(1, 0, 0);
  // Two page-sized elements whose order numbers differ by 2^32 (their
  // objects both stay in the specified list), and a small path.
  auto big = Path(Box(0, 612, 0, 600), PdfiumFillMode::kEvenOdd, red, 7);
  // The shift is done on a 64-bit value. Both order numbers share the low 32 bits, 7, so they
  // would look equal if cut to 32 bits.
  auto bigger = Path(Box(0, 612, 100, 792), PdfiumFillMode::kEvenOdd, red, 7 + (uint64_t{1} << 32));
  auto small = Path(Box(10, 20, 10, 20), PdfiumFillMode::kEvenOdd, red, 3);
  auto raster = Raster(Box(0, 600, 0, 700), 9);
  page_->pathElements = {big, bigger, small};
  page_->pictureElements = {raster};
  auto filter = CPageElementFilter::Create();
  filter->PostFilter(*page_, true);
  ASSERT_EQ(filter->GetPictureElements().size(), 1u);
  // The raster itself becomes the picture and is changed in place: its rect grows to the union of
  // the large elements and its order drops from 9 to their lowest, 7. The small path's 3 plays no
  // part.
  EXPECT_EQ(filter->GetPictureElements()[0], raster);
  EXPECT_EQ(raster->rect, Box(0, 612, 0, 792));
  EXPECT_EQ(raster->orderNumber, 7u);
  EXPECT_EQ(filter->GetSpecifiedObjects()->GetCount(), 2u);
  // The list only refers to the path objects. The fixture's objects_ owns them, so an owning list
  // would delete them twice.
  EXPECT_FALSE(filter->GetSpecifiedObjects()->OwnsObjects());
  ASSERT_EQ(page_->pathElements.size(), 1u);
  EXPECT_EQ(page_->pathElements[0], small);
  EXPECT_TRUE(page_->pictureElements.empty());

  // Nothing larger than half the page: no picture, no objects.
  page_->pathElements = {small};
  auto none = CPageElementFilter::Create();
  none->PostFilter(*page_, true);
  EXPECT_TRUE(none->GetPictureElements().empty());
  EXPECT_EQ(none->GetSpecifiedObjects()->GetCount(), 0u);
}

TEST_F(FilterTest, ElementsOfZeroAreaNeverMerge) {
  // Bottom and top are both 10, so the height is zero. The line runs through the middle of the
  // square, so its position alone would not keep the two apart.
  auto flat = Raster(Box(10, 60, 10, 10), 1);
  auto square = Raster(Box(10, 60, 0, 20), 2);
  ElementList graphics = {flat, square};
  std::vector<std::shared_ptr<CPathElement>> paths;
  MergeOverlappingGraphics(&graphics, page_->GetPageSize(), &paths);
  EXPECT_EQ(graphics.size(), 2u);
}

TEST_F(FilterTest, AMergeThatTakesOnlyPathsKeepsWhatJoined) {
  const CPdfiumColor red = Rgb(1, 0, 0);
  // Two regions holding one path each (as MidFilter wraps them), the
  // second drawn later, and a path between them that it covers.
  auto seedPath = Path(Box(10, 50, 10, 50), PdfiumFillMode::kWinding, red, 1);
  auto joinPath = Path(Box(12, 52, 12, 52), PdfiumFillMode::kWinding, red, 5);
  // The order 3 lies between the two regions (1 and 5), and the rectangle 14 to 48 lies inside
  // both of theirs. The merged region must hold all three paths, and the path must leave the
  // separate path list.
  auto covered = Path(Box(14, 48, 14, 48), PdfiumFillMode::kEvenOdd, red, 3);
  auto seed = std::make_shared<CRegionElement>(seedPath->rect);
  seed->orderNumber = 1;
  seed->pathChildren = {seedPath};
  auto join = std::make_shared<CRegionElement>(joinPath->rect);
  join->orderNumber = 5;
  join->pathChildren = {joinPath};
  ElementList graphics = {seed, join};
  std::vector<std::shared_ptr<CPathElement>> paths = {covered};
  MergeOverlappingGraphics(&graphics, page_->GetPageSize(), &paths);
  ASSERT_EQ(graphics.size(), 1u);
  ASSERT_EQ(graphics[0]->GetTypeCode(), PageElementType::kRegion);
  const auto& merged = static_cast<const CRegionElement&>(*graphics[0]);
  EXPECT_EQ(merged.pathChildren.size(), 3u);
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(merged.orderNumber, 1u);
}

TEST_F(FilterTest, ReadingOrderAndNearness) {
  auto high = Raster(Box(300, 310, 500, 600));
  auto low = Raster(Box(10, 20, 100, 200));
  auto level = Raster(Box(5, 20, 100, 200.05f));
  // The higher element reads first even though it stands further right, at 300 against 10.
  EXPECT_TRUE(ReadingOrderLess(high, low));
  EXPECT_TRUE(ReadingOrderLess(level, low));
  // A null element never sorts before another, so the comparison can meet one without reading
  // through it.
  EXPECT_FALSE(ReadingOrderLess(nullptr, low));
  // Touching rectangles: no overlap for SelectOverlappingCandidates, but
  // one cluster.
  ElementList candidates = {Raster(Box(20, 30, 100, 200), 5)};
  ElementList result;
  page_->pictureElements = {low};
  // The candidate starts at x = 20, just where the page's element ends. A shared edge has no area
  // and does not count as overlap here, while the clustering below does join the same two
  // rectangles.
  SelectOverlappingCandidates(*page_, &candidates, &result, false);
  EXPECT_TRUE(result.empty());
  ElementList list = {low, Raster(Box(20, 30, 100, 200), 5)};
  ClusterList clusters;
  CLargeElementCluster large;
  ClusterElements(&list, &clusters, &large, page_->GetPageSize(), 1e9f);
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0]->MemberCount(), 2u);
}

TEST_F(FilterTest, FloatingLinesNearAClusterTakeItsNumber) {
  auto frame = std::make_shared<CTextFrame>();
  auto line = std::make_unique<CTextColumn>();
  line->rect = Box(30, 80, 100, 110);
  // The plain pointer is taken before the line moves into the frame, which owns it from then on.
  // It is how the test reads the tag afterwards.
  CTextColumn* kept = line.get();
  frame->floatingLines.push_back(std::move(line));
  page_->items.push_back(frame);
  auto path = Path(Box(10, 25, 100, 110), PdfiumFillMode::kEvenOdd, Rgb(1, 0, 0), 1);
  // A second path, 2 above the first, is needed because a single path would get no number for the
  // line to take. The line itself starts 5 to the right of the first path.
  auto next = Path(Box(10, 25, 112, 120), PdfiumFillMode::kEvenOdd, Rgb(1, 0, 0), 2);
  page_->pathElements = {path, next};
  CPageElementFilter::Create()->PostFilter(*page_, true);
  EXPECT_EQ(path->clusterNumber, 0);
  EXPECT_EQ(kept->clusterNumber, 0);
  // A line near the text of the main frame stays untagged.
  kept->clusterNumber = -1;
  auto main = std::make_shared<CTextFrame>();
  main->mainFrame = true;
  main->rect = Box(0, 200, 0, 300);
  auto band = std::make_shared<CTextBand>();
  band->rect = main->rect;
  auto column = std::make_unique<CTextColumn>();
  column->rect = main->rect;
  auto paragraph = std::make_unique<CTextParagraph>();
  // The paragraph covers 60 to 150 by 90 to 130 and so overlaps the floating line (30 to 80 by 100
  // to 110). The line is as near to the cluster as before; only the main frame's text is new.
  paragraph->rect = Box(60, 150, 90, 130);
  column->paragraphs.push_back(std::move(paragraph));
  band->columns.push_back(std::move(column));
  main->bands.push_back(band);
  page_->items.push_back(main);
  // The tags of the first run are cleared so that the second run starts from unnumbered paths, as
  // the first did.
  for (const auto& p : page_->pathElements) p->clusterNumber = -1;
  CPageElementFilter::Create()->PostFilter(*page_, true);
  EXPECT_EQ(kept->clusterNumber, -1);
}

}  // namespace
