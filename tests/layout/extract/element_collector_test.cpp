// The element collector on small pages: what paths become when clipped
// by the page edge, thin visible parts, hairlines, pattern fills, boxes
// and shadings.

#include <gtest/gtest.h>

#include <cmath>

#include "layout/extract/element_collector.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

using namespace capturetest;

// A clip larger than the page: the region is the page box alone.
const std::string kPageClip = "-100 -100 812 992 re W n ";
// A five-pointed star around (0, 200), half off the page.
const std::string kStar = "0 250 m 12 215 l 48 215 l 19 193 l 29 160 l 0 180 l -29 160 l -19 193 l -48 215 l -12 215 l h f ";

void ExpectRect(const CPdfiumRect& r, float l, float rt, float b, float t, float tolerance = 0.01f) {
  EXPECT_NEAR(r.left, l, tolerance);
  EXPECT_NEAR(r.right, rt, tolerance);
  EXPECT_NEAR(r.bottom, b, tolerance);
  EXPECT_NEAR(r.top, t, tolerance);
}

TEST(ElementCollector, ARectangleHalfOffThePageBecomesItsVisibleHalf) {
  auto doc = CaptureContent(kPageClip + "0 0 1 rg -50 100 100 100 re f");
  CLayoutPage& layout = *doc->GetLayout();
  ASSERT_EQ(layout.pathElements.size(), 1u);
  EXPECT_TRUE(layout.pictureElements.empty());
  const CPathElement& element = *layout.pathElements[0];
  ExpectRect(element.rect, 0, 50, 100, 200);
  // A new filled rectangle of the layout page's holder.
  ASSERT_TRUE(layout.GetObjectHolder());
  EXPECT_EQ(CPdfiumPageObjects::GetObjectAt(layout.GetObjectHolder()->GetHeadPosition()), element.GetPathObject());
  EXPECT_EQ(element.GetPathObject()->fillMode, PdfiumFillMode::kWinding);
  EXPECT_FALSE(element.GetPathObject()->stroke);
  EXPECT_EQ(element.GetPathObject()->clipPath.GetPathCount(), 0u);
}

TEST(ElementCollector, AStarHalfOffThePageBecomesAPlainRectangle) {
  auto doc = CaptureContent(kPageClip + kStar);
  CLayoutPage& layout = *doc->GetLayout();
  EXPECT_TRUE(layout.pathElements.empty());
  ASSERT_EQ(layout.pictureElements.size(), 1u);
  EXPECT_EQ(layout.pictureElements[0]->GetTypeCode(), PageElementType::kRaster);
  ExpectRect(layout.pictureElements[0]->rect, 0, 48, 160, 250, 1.0f);
}

TEST(ElementCollector, WithoutClipAwareCaptureClippedPathsStayWhole) {
  Options options;
  options.clipAware = false;
  auto doc = CaptureContent(kPageClip + "-50 100 100 100 re f " + kStar, options);
  CLayoutPage& layout = *doc->GetLayout();
  ASSERT_EQ(layout.pathElements.size(), 2u);
  ExpectRect(layout.pathElements[0]->rect, -50, 50, 100, 200);
  EXPECT_TRUE(layout.pictureElements.empty());
  EXPECT_FALSE(layout.GetObjectHolder());
}

TEST(ElementCollector, ThinVisiblePartsBecomeLinesOrNothing) {
  // 20 wide, 0.5 of it on the page: a vertical line at its middle.
  auto line = CaptureContent(kPageClip + "1 0 0 rg -19.5 300 20 20 re f");
  CLayoutPage& layout = *line->GetLayout();
  ASSERT_EQ(layout.pathElements.size(), 1u);
  const CPdfiumPathObject* made = layout.pathElements[0]->GetPathObject();
  EXPECT_TRUE(made->stroke);
  EXPECT_EQ(made->fillMode, PdfiumFillMode::kNone);
  ASSERT_EQ(made->path->GetPointCount(), 2u);
  EXPECT_NEAR(made->path->GetPoint(0).x, 0.25f, 0.01f);
  EXPECT_NEAR(made->path->GetPoint(1).x, 0.25f, 0.01f);
  // The fill colour strokes the line.
  EXPECT_EQ(made->colorState.GetStrokeColor()->GetRGBValue(), 0x0000FFu);
  // 0.5 by 0.5 on the page: nothing.
  auto speck = CaptureContent(kPageClip + "-19.5 -19.5 20 20 re f");
  EXPECT_TRUE(speck->GetLayout()->pathElements.empty());
  EXPECT_TRUE(speck->GetLayout()->pictureElements.empty());
}

TEST(ElementCollector, HairlinesAreWidenedByTheirLineWidth) {
  // A vertical line of width 1 under a matrix scaling by 2: s = 2.
  auto doc = CaptureContent("q 2 0 0 2 0 0 cm 1 w 100 100 m 100 150 l S Q");
  const auto& paths = doc->GetLayout()->pathElements;
  ASSERT_EQ(paths.size(), 1u);
  // Widened by s = 2 on each side, then by half the line width as drawn (2).
  ExpectRect(paths[0]->rect, 197.0f, 203.0f, 199.0f, 301.0f);
  EXPECT_EQ(paths[0]->GetMatrix(), CPdfiumMatrix());
}

// A stroked outline grows by half its pen as the matrix draws it. Charts
// drawn in EMUs (1/12700 point) carry pens of thousands of units: taken as
// points they made each bar's outline thousands of points wide, and the
// whole chart a page-sized picture of misplaced strokes.
TEST(ElementCollector, StrokedOutlinesGrowByHalfTheirPenOnThePage) {
  struct Case {
    const char* content;
    float left, right, bottom, top;
  };
  const Case cases[] = {
      {"4 w 100 100 50 20 re S", 98, 152, 98, 122},
      {"q 0.00007874016 0 0 0.00007874016 100 100 cm 9525 w 0 0 635000 254000 re S Q", 99.625f, 150.375f, 99.625f, 120.375f},
      {"q 3 0 0 3 0 0 cm 2 w 10 10 20 10 re S Q", 27, 93, 27, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    auto doc = CaptureContent(c.content);
    const auto& paths = doc->GetLayout()->pathElements;
    ASSERT_EQ(paths.size(), 1u);
    ExpectRect(paths[0]->rect, c.left, c.right, c.bottom, c.top, 0.05f);
  }
}

TEST(ElementCollector, PatternFillsAreRectanglesAndPathsKeepThePlatformBox) {
  const std::string resources =
      "<< /Pattern << /P << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >> >>";
  auto doc = CaptureContent("/Pattern cs /P scn 10 10 100 50 re f 0 g 200 200 40 40 re f", {}, resources);
  CLayoutPage& layout = *doc->GetLayout();
  ASSERT_EQ(layout.pictureElements.size(), 1u);
  ExpectRect(layout.pictureElements[0]->rect, 10, 110, 10, 60);
  ASSERT_EQ(layout.pathElements.size(), 1u);
  ExpectRect(layout.pathElements[0]->rect, 200, 240, 200, 240);
  EXPECT_EQ(layout.pathElements[0]->clusterNumber, -1);
  EXPECT_LT(layout.pictureElements[0]->orderNumber, layout.pathElements[0]->orderNumber);
}

TEST(ElementCollector, AShadingTakesItsClipBox) {
  const std::string resources =
      "<< /Shading << /S << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 600 0] /Function << /FunctionType 2 "
      "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>";
  auto doc = CaptureContent("q 50 60 100 80 re W n /S sh Q", {}, resources);
  CLayoutPage& layout = *doc->GetLayout();
  ASSERT_EQ(layout.pictureElements.size(), 1u);
  ExpectRect(layout.pictureElements[0]->rect, 50, 150, 60, 140);
  EXPECT_TRUE(layout.pictureElements[0]->GetSource()->IsShading());
}

// Shadings pictured where they paint: radial ones without extension and
// function-based ones are bounded by themselves, the others by the clip.
TEST(ElementCollector, AShadingPaintingLessThanItsClipTakesWhereItPaints) {
  const std::string function = "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>";
  // Object 5: a function of two inputs, (x, y) -> (x, y, 0).
  const std::string twoIn = "/Function 5 0 R";
  const std::vector<std::string> extra = {
      "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Length 6 >>\nstream\n{ 0 }\nendstream"};
  struct Case {
    const char* name;
    std::string shading;
    std::string content;
    float l, r, b, t;  // expected; l > r for no picture
  };
  const Case cases[] = {
      {"radial over the page", "/ShadingType 3 /Coords [420 420 0 420 420 80] " + function, "/S sh", 340, 500, 340,
       500},
      {"radial, circles apart", "/ShadingType 3 /Coords [100 100 10 200 150 30] " + function, "/S sh", 90, 230, 90,
       180},
      {"radial extended", "/ShadingType 3 /Coords [420 420 0 420 420 80] /Extend [true false] " + function, "/S sh",
       0, 612, 0, 792},
      {"radial half in its clip", "/ShadingType 3 /Coords [420 420 0 420 420 80] " + function,
       "q 400 0 212 792 re W n /S sh Q", 400, 500, 340, 500},
      {"radial outside its clip", "/ShadingType 3 /Coords [420 420 0 420 420 80] " + function,
       "q 0 0 100 100 re W n /S sh Q", 1, 0, 0, 0},
      {"radial under a matrix", "/ShadingType 3 /Coords [0 0 0 0 0 1] " + function, "q 50 0 0 50 300 300 cm /S sh Q",
       250, 350, 250, 350},
      {"axial over the page", "/ShadingType 2 /Coords [0 0 600 0] " + function, "/S sh", 0, 612, 0, 792},
      {"function-based", "/ShadingType 1 /Matrix [100 0 0 50 20 30] " + twoIn, "/S sh", 20, 120, 30, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string resources = "<< /Shading << /S << /ColorSpace /DeviceRGB " + c.shading + " >> >> >>";
    auto doc = CaptureContent(c.content, {}, resources, extra);
    CLayoutPage& layout = *doc->GetLayout();
    if (c.l > c.r) {
      EXPECT_TRUE(layout.pictureElements.empty());
      continue;
    }
    ASSERT_EQ(layout.pictureElements.size(), 1u);
    ExpectRect(layout.pictureElements[0]->rect, c.l, c.r, c.b, c.t, 0.5f);
  }
}

TEST(ElementCollector, PathsClippedAwayGiveNothingAndTakeNoOrderNumber) {
  auto doc = CaptureContent("q 0 0 10 10 re W n 100 100 50 50 re f Q 0 0 0 0 re f");
  EXPECT_TRUE(doc->GetLayout()->pathElements.empty());
  EXPECT_TRUE(doc->GetLayout()->pictureElements.empty());
  EXPECT_EQ(doc->GetContext().orderCounter, 0u);
}

}  // namespace
