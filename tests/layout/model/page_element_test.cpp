// The element family: sizes, alphas and type codes of graphic and path
// elements made over real page objects, and raster copies.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/model/image_element.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/region_element.h"
#include "layout/model/text_word.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/model/page_fixture.h"

namespace {

using layout_test::LoadPage;
using layout_test::OnePagePdf;
using layout_test::ParsedObjects;

// A 7 x 3 grey image drawn once plainly and once under /GS1.
const char kImageStream[] =
    "<< /Type /XObject /Subtype /Image /Width 7 /Height 3 /ColorSpace /DeviceGray /BitsPerComponent 8 "
    "/Length 21 >>\nstream\n"
    "\x10\x20\x30\x40\x50\x60\x70\x10\x20\x30\x40\x50\x60\x70\x10\x20\x30\x40\x50\x60\x70\nendstream";

// Runs each opacity pair through a real parsed page and expects image and path elements to report
// the same alphas, with ca feeding the fill and CA the stroke.
TEST(PageElementTest, AlphasFollowTheGeneralState) {
  struct Case {
    const char* state;  // ExtGState entries, empty for no gs
    uint32_t fill;
    uint32_t stroke;
  };
  // Alphas are opacity times 255, rounded to nearest: 0.5 gives 127.5 and so 128, 0.25 gives 63.75
  // and so 64, 0.999 gives 254.7 and so 255. The last row straddles the first step, as 0.002 gives
  // 0.51 and rounds to 1 while 0.001 gives 0.255 and rounds to 0.
  const Case cases[] = {
      {"", 255, 255},
      {"/ca 0.5 /CA 0.25", 128, 64},
      {"/ca 0 /CA 0", 0, 0},
      {"/ca 1 /CA 0.999", 255, 255},
      {"/ca 0.002 /CA 0.001", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    std::string use = *c.state ? "/GS1 gs " : "";
    // Each drawing sits in its own q/Q pair, so the graphics state set for the image is gone
    // before the path and has to be selected again.
    std::string content = "q " + use + "7 0 0 3 10 10 cm /Im1 Do Q q " + use + "10 10 50 50 re f Q";
    std::string resources = "<< /XObject << /Im1 5 0 R >> /ExtGState << /GS1 6 0 R >> >>";
    // The two extra bodies become objects 5 and 6, the numbers the resources refer to, so their
    // order matters. With an empty state, object 6 is still written as an empty dictionary but no
    // gs selects it.
    auto loaded = LoadPage(OnePagePdf(content, resources, "", {kImageStream, std::string("<< ") + c.state + " >>"}));
    ASSERT_TRUE(loaded.page);
    auto objects = ParsedObjects(*loaded.page);
    // Objects arrive in drawing order, the image first and the rectangle second. These checks are
    // fatal because the code below indexes the list and converts by kind.
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(objects[0]->IsImage());
    ASSERT_TRUE(objects[1]->IsPath());

    CImageElement image(objects[0]->AsImage());
    EXPECT_EQ(image.GetFillAlpha(), c.fill);
    EXPECT_EQ(image.GetStrokeAlpha(), c.stroke);
    EXPECT_EQ(image.GetWidth(), 7u);
    EXPECT_EQ(image.GetHeight(), 3u);
    EXPECT_EQ(image.GetKind(), LayoutItemKind::kGraphic);
    EXPECT_EQ(image.GetTypeCode(), PageElementType::kImage);
    EXPECT_EQ(image.GetSource(), objects[0]);
    EXPECT_EQ(image.rect, objects[0]->GetBBox());
    EXPECT_EQ(image.index, -1);

    CPathElement path(objects[1]->AsPath(), CPdfiumMatrix());
    EXPECT_EQ(path.GetFillAlpha(), c.fill);
    EXPECT_EQ(path.GetStrokeAlpha(), c.stroke);
    EXPECT_EQ(path.GetKind(), LayoutItemKind::kPath);
    EXPECT_EQ(path.clusterNumber, -1);
  }
}

// Objects made directly, without parsing, carry no general state. The assertion confirms that
// first, so the 255 values are known to come from the fallback and not from a stored opacity.
TEST(PageElementTest, ObjectsWithoutGeneralStateReportOpaque) {
  CPdfiumImageObject image;
  CPdfiumPathObject path;
  ASSERT_FALSE(image.generalState.HasRef());
  CImageElement imageElement(&image);
  CPathElement pathElement(&path, CPdfiumMatrix());
  EXPECT_EQ(imageElement.GetFillAlpha(), 255u);
  EXPECT_EQ(imageElement.GetStrokeAlpha(), 255u);
  EXPECT_EQ(pathElement.GetFillAlpha(), 255u);
  EXPECT_EQ(pathElement.GetStrokeAlpha(), 255u);
  // No image behind the object: no pixels.
  EXPECT_EQ(imageElement.GetWidth(), 0u);
}

// Raster and region elements derive their size from the rectangle alone, so one table serves both.
TEST(PageElementTest, PlainRectangleSizesTruncateTheRectangle) {
  struct Case {
    CPdfiumRect rect;
    uint64_t width;
    uint64_t height;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Fractions are cut off, not rounded: 112.9 - 100 gives 12, and 3.999 gives 3. Reversed edges
  // (10 to 4) and NaN give 0. A width of 6e38 and a height of 1e30 are both beyond 64 bits and
  // saturate at the maximum. Casting such values straight to an unsigned integer is undefined in
  // C++, so an implementation has to test the range before converting.
  const Case cases[] = {
      {CPdfiumRect::FromLRBT(0, 12.9f, 0, 3.999f), 12, 3},
      {CPdfiumRect::FromLRBT(100, 112.9f, -5, 5), 12, 10},
      {CPdfiumRect::FromLRBT(10, 4, 7, 2), 0, 0},
      {CPdfiumRect::FromLRBT(0, nan, nan, 1), 0, 0},
      {CPdfiumRect::FromLRBT(-3e38f, 3e38f, 0, 1e30f), std::numeric_limits<uint64_t>::max(),
       std::numeric_limits<uint64_t>::max()},
  };
  for (const Case& c : cases) {
    CRasterElement raster(c.rect);
    CRegionElement region(c.rect);
    EXPECT_EQ(raster.GetWidth(), c.width);
    EXPECT_EQ(raster.GetHeight(), c.height);
    EXPECT_EQ(region.GetWidth(), c.width);
    EXPECT_EQ(region.GetHeight(), c.height);
  }
}

// Elements without a drawn object behind them answer 100 for both alphas, unlike the 255 that
// images and paths report when they have no state.
TEST(PageElementTest, RectanglesAndRegionsAnswerTheDefaults) {
  CRasterElement raster(CPdfiumRect::FromLRBT(1, 2, 3, 4));
  CRegionElement region(CPdfiumRect::FromLRBT(1, 2, 3, 4));
  for (const CPageElement* element : {static_cast<const CPageElement*>(&raster), static_cast<const CPageElement*>(&region)}) {
    EXPECT_EQ(element->GetFillAlpha(), 100u);
    EXPECT_EQ(element->GetStrokeAlpha(), 100u);
    EXPECT_FALSE(element->WriteImage(nullptr, PageImageType::kPng));
    // The starting value is arbitrary but recognisable: finding it unchanged afterwards shows that
    // a failed colour query leaves the output alone.
    uint32_t color = 0x12345678;
    EXPECT_FALSE(element->GetDominantColor(element->rect, nullptr, &color));
    EXPECT_EQ(color, 0x12345678u);
    EXPECT_EQ(element->GetKind(), LayoutItemKind::kGraphic);
    EXPECT_EQ(element->orderNumber, 0u);
    EXPECT_EQ(element->index, -1);
    EXPECT_EQ(element->link, nullptr);
  }
  EXPECT_EQ(raster.GetTypeCode(), PageElementType::kRaster);
  EXPECT_EQ(region.GetTypeCode(), PageElementType::kRegion);
  EXPECT_EQ(CTextWord().GetTypeCode(), PageElementType::kNone);
}

// The sources get an order number, an index, a source object or a child, so that a copy which
// inherited any of the first three would differ from the expected defaults.
TEST(PageElementTest, RasterCopiesArePlainRectanglesOfTheGivenArea) {
  CPdfiumPathObject source;
  CRasterElement raster(CPdfiumRect::FromLRBT(0, 50, 0, 50), &source);
  raster.orderNumber = 17;
  raster.index = 3;
  CRegionElement region(CPdfiumRect::FromLRBT(0, 50, 0, 50));
  region.orderNumber = 9;
  region.graphicChildren.push_back(std::make_shared<CRasterElement>(region.rect));
  CPdfiumImageObject imageObject;
  CImageElement image(&imageObject);

  // The area differs from both source rectangles, which are 50 wide, so the copy's width of 15 - 5
  // = 10 can only come from the argument.
  const CPdfiumRect area = CPdfiumRect::FromLRBT(5, 15, 20, 40);
  for (const CPageElement* element : {static_cast<const CPageElement*>(&raster), static_cast<const CPageElement*>(&region)}) {
    std::shared_ptr<CPageElement> copy = element->MakeRasterCopy(area, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTypeCode(), PageElementType::kRaster);
    EXPECT_EQ(copy->GetKind(), LayoutItemKind::kGraphic);
    EXPECT_EQ(copy->rect, area);
    EXPECT_EQ(copy->orderNumber, 0u);
    EXPECT_EQ(copy->index, -1);
    EXPECT_EQ(copy->link, nullptr);
    EXPECT_EQ(copy->GetSource(), nullptr);
    EXPECT_EQ(copy->GetWidth(), 10u);
  }
  // Given the same null second argument, an image element returns no copy at all instead of a
  // plain rectangle, so callers must be ready for null.
  EXPECT_EQ(image.MakeRasterCopy(area, nullptr), nullptr);
}

}  // namespace

namespace {

// Adding a region flattens it: its graphic and path children move to the receiver, and the region
// itself is not stored as a child.
TEST(PageElementTest, RegionsTakeImagesAndRectanglesAndTheChildrenOfRegions) {
  CRegionElement region(CPdfiumRect::FromLRBT(0, 10, 0, 10));
  auto rect = MakeRasterRect(CPdfiumRect::FromLRBT(1, 2, 1, 2));
  auto image = std::make_shared<CImageElement>(nullptr);
  auto inner = std::make_shared<CRegionElement>(CPdfiumRect());
  auto innerRect = MakeRasterRect(CPdfiumRect());
  auto path = std::make_shared<CPathElement>(nullptr, CPdfiumMatrix());
  // The inner region is filled directly through its lists, since AddChild would ignore the path.
  inner->graphicChildren.push_back(innerRect);
  inner->pathChildren.push_back(path);
  region.AddChild(rect);
  region.AddChild(image);
  region.AddChild(inner);
  region.AddChild(path);      // a path element: nothing
  region.AddChild(nullptr);
  // Shared pointers compare by address, so this also proves that the very same elements were
  // handed over, in the order of the calls. The single path below came through the inner region,
  // not from the direct call.
  EXPECT_EQ(region.graphicChildren, (std::vector<std::shared_ptr<CPageElement>>{rect, image, innerRect}));
  EXPECT_EQ(region.pathChildren, (std::vector<std::shared_ptr<CPathElement>>{path}));
  // The inner region ends up empty, so no child is listed by two regions at once.
  EXPECT_TRUE(inner->graphicChildren.empty());
  EXPECT_TRUE(inner->pathChildren.empty());
}

}  // namespace
