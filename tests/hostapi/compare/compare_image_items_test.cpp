// Image and image part items over the platform's own image objects: the
// pixel tolerance, placement, and the regions of changed pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "tests/hostapi/compare/fake_items.h"
#include "tests/hostapi/compare/graphics_fixture.h"
#include "hostapi/compare/changed_pixel_regions.h"
#include "hostapi/compare/compare_image_item.h"
#include "hostapi/compare/compare_result_list.h"
#include "hostapi/compare/compare_state.h"

namespace textedit::compare {
namespace {

using testing::CScriptedProgress;
using testing::MakeImageObject;

// Pixels are 0xRRGGBB with red in bits 16 to 23, the form MakeImageObject's callbacks return.
constexpr uint32_t kWhite = 0xFFFFFF;

// Holds two image objects and the compare items built over them. The items get raw pointers to the
// objects, so the objects must live longer: they are declared first and therefore destroyed last.
struct CImagePair {
  std::shared_ptr<CCompareState> state = std::make_shared<CCompareState>();
  std::unique_ptr<CPdfiumImageObject> oldObject;
  std::unique_ptr<CPdfiumImageObject> newObject;
  PdfRef<CCompareImageItem> oldItem;
  PdfRef<CCompareImageItem> newItem;
  CImagePair(std::unique_ptr<CPdfiumImageObject> a, std::unique_ptr<CPdfiumImageObject> b)
      : oldObject(std::move(a)), newObject(std::move(b)) {
    // Both items share one state. The 0 and 1 are the page indices that Parts expects to find in
    // each record.
    oldItem = PdfRef<CCompareImageItem>(NewImageItem(oldObject.get(), state, 0, PdfMatrix{}));
    newItem = PdfRef<CCompareImageItem>(NewImageItem(newObject.get(), state, 1, PdfMatrix{}));
  }
  // The part boxes CompareWhole reports, as {left, right, bottom, top}.
  std::vector<PdfRect> Parts(IPdfProgress* progress = nullptr) {
    // Every call collects into a new list, so Parts can run twice on one pair, as the stop test
    // does.
    PdfRef<CCompareResultList> list(NewCompareResultList());
    // True is expected in every case, also for a stopped run or images that can't be matched pixel
    // by pixel. Those show up as an empty list.
    EXPECT_TRUE(oldItem->CompareWhole(newItem.Get(), progress, list.Get()));
    std::vector<PdfRect> parts;
    for (auto& record : list->Records()) {
      EXPECT_EQ(record->GetKind(), kPdfCompareModify);
      EXPECT_EQ(record->GetContentKind(), kPdfCompareImagePart);
      EXPECT_EQ(record->GetOldPageIndex(), 0);
      EXPECT_EQ(record->GetNewPageIndex(), 1);
      const PdfQuad quad = record->GetOldQuad();
      // PdfRect is filled in the order left, right, bottom, top. Quad point 0 gives left and
      // bottom, point 1 the top and point 2 the right.
      parts.push_back({quad.points[0].x, quad.points[2].x, quad.points[0].y, quad.points[1].y});
    }
    return parts;
  }
};

// 100 x 100 white pixels over the page square (0, 0)-(100, 100), one
// point per pixel, with the pixels `changed` says painted black.
std::unique_ptr<CPdfiumImageObject> Square(const std::function<bool(int, int)>& changed) {
  return MakeImageObject(100, 100, [&](int x, int y) { return changed(x, y) ? 0u : kWhite; }, 0, 0, 100, 100);
}

// The far edges are excluded: size 10 from 10 covers 10 to 19.
bool In(int x, int y, int x0, int y0, int size) { return x >= x0 && x < x0 + size && y >= y0 && y < y0 + size; }

// A part runs from the first changed pixel's index to the last one's, not one past it, so n pixels
// give a box n - 1 wide. Rows are flipped into page space as 100 - y: the 3x3 block at column 20,
// row 30 covers columns 20 to 22 and rows 30 to 32, which gives left 20, right 22, bottom 68 and
// top 70.
TEST(CompareImageItems, ChangedRegionsBecomeImageParts) {
  struct Case {
    const char* name;
    std::function<bool(int, int)> changed;
    std::vector<PdfRect> parts;  // page space: pixel rows run top down
  };
  const std::vector<Case> cases = {
      {"a lone pixel alone is a part of no size", [](int x, int y) { return x == 40 && y == 10; }, {{40, 40, 90, 90}}},
      {"a lone pixel next to a 3x3 block leaves only the block",
       [](int x, int y) { return (x == 5 && y == 5) || In(x, y, 20, 30, 3); },
       {{20, 22, 68, 70}}},
      {"diagonal 10x10 blocks make one part", [](int x, int y) { return In(x, y, 10, 10, 10) || In(x, y, 20, 20, 10); },
       {{10, 29, 71, 90}}},
      {"a 3x3 block inside a 10x10 ring joins the ring",
       [](int x, int y) {
         // The ring is one pixel thick. The block covers 53 to 55 and touches it nowhere, the
         // nearest ring column being 50, yet it must not become a part of its own.
         const bool ring = In(x, y, 50, 50, 10) && !In(x, y, 51, 51, 8);
         return ring || In(x, y, 53, 53, 3);
       },
       {{50, 59, 41, 50}}},
      {"two 10x10 blocks five columns apart stay two parts",
       [](int x, int y) { return In(x, y, 10, 60, 10) || In(x, y, 25, 60, 10); },
       {{10, 19, 31, 40}, {25, 34, 31, 40}}},
  };
  for (const Case& c : cases) {
    // The old image is all white, so the changed pixels are exactly the ones the case paints
    // black.
    CImagePair pair(Square([](int, int) { return false; }), Square(c.changed));
    const std::vector<PdfRect> parts = pair.Parts();
    // The count must match before the loop indexes both lists. The parts are compared in order, so
    // the two separate blocks have to come left one first.
    ASSERT_EQ(parts.size(), c.parts.size()) << c.name;
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_FLOAT_EQ(parts[i].left, c.parts[i].left) << c.name;
      EXPECT_FLOAT_EQ(parts[i].right, c.parts[i].right) << c.name;
      EXPECT_FLOAT_EQ(parts[i].bottom, c.parts[i].bottom) << c.name;
      EXPECT_FLOAT_EQ(parts[i].top, c.parts[i].top) << c.name;
    }
  }
}

TEST(CompareImageItems, PixelsWithinFivePerChannelAndNearPlacementsAreTheSame) {
  // With 64 pixels a side, red and green reach at most 126, so adding 6 can't carry into another
  // channel.
  auto gradient = [](int x, int y) { return static_cast<uint32_t>((x * 2) << 16 | (y * 2) << 8 | 0x80); };
  auto shifted = [&](int delta) {
    // The inner lambda is used after shifted has returned, so it has to copy delta. A reference
    // would dangle.
    return [=](int x, int y) {
      const uint32_t c = gradient(x, y);
      return ((((c >> 16) & 0xFF) + static_cast<uint32_t>(delta)) << 16) | (c & 0xFFFF);
    };
  };
  CImagePair recompressed(MakeImageObject(64, 64, gradient, 10, 10, 64, 64),
                          MakeImageObject(64, 64, shifted(5), 10, 10, 64, 64));
  EXPECT_TRUE(recompressed.oldItem->IsSame(recompressed.newItem.Get()));
  EXPECT_EQ(recompressed.oldItem->GetColorClass(), CImageColorClass::kColor);
  // Only red is moved, by 6 instead of 5, so one channel beyond the tolerance is enough to make
  // the images differ.
  CImagePair repainted(MakeImageObject(64, 64, gradient, 10, 10, 64, 64),
                       MakeImageObject(64, 64, shifted(6), 10, 10, 64, 64));
  EXPECT_FALSE(repainted.oldItem->IsSame(repainted.newItem.Get()));

  // A shift of 0.01 units still counts as the same place, while the 0.1 of the next pair does not.
  CImagePair nudged(MakeImageObject(64, 64, gradient, 10.2f, 10, 64, 64),
                    MakeImageObject(64, 64, gradient, 10.21f, 10, 64, 64));
  EXPECT_TRUE(nudged.oldItem->IsSame(nudged.newItem.Get()));
  CImagePair moved(MakeImageObject(64, 64, gradient, 10.2f, 10, 64, 64),
                   MakeImageObject(64, 64, gradient, 10.3f, 10, 64, 64));
  EXPECT_FALSE(moved.oldItem->IsSame(moved.newItem.Get()));
  EXPECT_TRUE(moved.oldItem->IsSimilar(moved.newItem.Get()));  // the same whole-unit box

  // Both images fill the same page box, but 64 x 64 and 32 x 64 pixels have no common grid, so no
  // parts are reported.
  CImagePair resized(MakeImageObject(64, 64, gradient, 10, 10, 64, 64),
                     MakeImageObject(32, 64, gradient, 10, 10, 64, 64));
  EXPECT_FALSE(resized.oldItem->IsSame(resized.newItem.Get()));
  EXPECT_TRUE(resized.Parts().empty());
}

TEST(CompareImageItems, GreyImagesAreAClassOfTheirOwn) {
  // The same grey pixels as a DeviceGray and as a DeviceRGB image.
  auto grey = [](int x, int) { return static_cast<uint32_t>(x * 8 * 0x010101); };
  // The pixel values are equal, so only the colour space separates the two. The class follows the
  // image's colour space, not whether its pixels happen to be grey.
  CImagePair pair(MakeImageObject(16, 16, grey, 0, 0, 16, 16, true), MakeImageObject(16, 16, grey, 0, 0, 16, 16));
  EXPECT_FALSE(pair.oldItem->IsSame(pair.newItem.Get()));
  EXPECT_EQ(pair.oldItem->GetColorClass(), CImageColorClass::kGrey);
  EXPECT_EQ(pair.newItem->GetColorClass(), CImageColorClass::kColor);
  // Two DeviceGray images with these pixels are the same, which shows that the class caused the
  // difference above.
  CImagePair greys(MakeImageObject(16, 16, grey, 0, 0, 16, 16, true), MakeImageObject(16, 16, grey, 0, 0, 16, 16, true));
  EXPECT_TRUE(greys.oldItem->IsSame(greys.newItem.Get()));
}

TEST(HostileCompareImages, UndecodableImagesHaveNoPixelsAndNoParts) {
  auto object = MakeImageObject(8, 8, [](int, int) { return 0u; }, 0, 0, 8, 8);
  // An 8 x 8 image of three channels needs 192 bytes. The data is cut before the pair takes the
  // object over.
  object->image->GetStream()->InitMemoryData({1, 2, 3});  // far too short: padded
  auto broken = std::make_unique<CPdfiumImageObject>();  // no image at all
  broken->matrix = CPdfiumMatrix(8, 0, 0, 8, 0, 0);
  broken->CalcBoundingBox();
  CImagePair pair(std::move(object), std::move(broken));
  // Asked from both sides, since each item has to cope with a partner that has no pixels as well
  // as with having none itself.
  EXPECT_FALSE(pair.oldItem->IsSame(pair.newItem.Get()));
  EXPECT_FALSE(pair.newItem->IsSame(pair.oldItem.Get()));
  EXPECT_TRUE(pair.Parts().empty());
}

// Each image has 16 million pixels and all of them differ, the costliest case for the region
// search.
TEST(HostileCompareImages, TwoLargeImagesThatDifferEverywhereHonourTheStop) {
  constexpr int kSide = 4000;
  CImagePair pair(MakeImageObject(kSide, kSide, [](int, int) { return 0u; }, 0, 0, 400, 400),
                  MakeImageObject(kSide, kSide, [](int, int) { return kWhite; }, 0, 0, 400, 400));
  EXPECT_FALSE(pair.oldItem->IsSame(pair.newItem.Get()));
  CScriptedProgress stopping;
  stopping.stopAfter = 3;
  EXPECT_TRUE(pair.Parts(&stopping).empty());
  // Three queries let the work go on and the fourth stops it, so no further query may follow.
  EXPECT_EQ(stopping.queries, 4);
  // Without a stop the whole image is one changed region.
  CScriptedProgress watching;
  const std::vector<PdfRect> parts = pair.Parts(&watching);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_FLOAT_EQ(parts[0].left, 0);
  // The last column is 3999, and at 0.1 units per pixel that is 399.9, hence the tolerance of 0.11
  // around 400.
  EXPECT_NEAR(parts[0].right, 400, 0.11);
  EXPECT_FLOAT_EQ(parts[0].top, 400);
  // The progress is asked once per pixel row, so a stop takes effect within a row.
  EXPECT_EQ(watching.queries, kSide);
  EXPECT_FLOAT_EQ(watching.highest, 1.0f);
}

TEST(HostileCompareImages, ScatteredPixelsBeyondTheGroupLimitGiveOneRegion) {
  // Every other pixel of every other row and column changes: more groups
  // than the limit allows.
  std::vector<CPixelRegion> regions;
  // Even columns and rows of 2100 give 1050 x 1050, over 1.1 million changed pixels.
  const int side = 2100;
  ASSERT_TRUE(FindChangedPixelRegions(
      side, side, [](int x, int y) { return x % 2 == 0 && y % 2 == 0; }, [](int) { return true; }, &regions));
  ASSERT_EQ(regions.size(), 1u);
  // Region corners are inclusive: the last even index below 2100 is 2098, which is side - 2.
  EXPECT_EQ(regions[0], (CPixelRegion{0, 0, side - 2, side - 2}));
}

}  // namespace
}  // namespace textedit::compare
