// The units the presentation's layout target reports, and the slides its
// StartPage adds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/pptx/pptx_layout_page.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_slide_part.h"

namespace {

using namespace vantrel::testing;

// A null package is enough here because none of these conversions need one. The tables cover
// rounding, the sign, and input that is out of range or not a number.
TEST(PptxLayoutTarget, Conversions) {
  CPptxLayoutTarget target(nullptr);
  // A point is 12700 EMU, so 72 points give 914400. Results round to the nearest unit: 0.00004
  // points is 0.508 EMU and becomes 1, while -0.00002 is -0.254 and becomes 0. Values beyond
  // int32_t stop at its limits, and NaN gives 0.
  struct Length {
    float points;
    int32_t emu;
  } lengths[] = {{0.0f, 0},      {72.0f, 914400},  {-1.0f, -12700}, {1.0f, 12700},   {0.5f, 6350},
                 {-0.5f, -6350}, {0.00004f, 1},    {-0.00002f, 0},  {1e9f, INT32_MAX}, {-1e9f, INT32_MIN},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Length& l : lengths) EXPECT_EQ(target.PointsToUnits(l.points), l.emu) << l.points;
  // Text sizes are hundredths of a point. 11.995 comes to about 1199.5 and must round up to 1200,
  // where truncation would give 1199.
  struct Size {
    float points;
    int32_t units;
  } sizes[] = {{11.995f, 1200}, {12.0f, 1200}, {10.5f, 1050}, {-3.0f, -300}};
  for (const Size& s : sizes) {
    EXPECT_EQ(target.FontSizeToUnits(s.points), s.units) << s.points;
    EXPECT_EQ(target.PointsToTextUnits(s.points), s.units) << s.points;
  }
  // A component of 0 to 255 is scaled to 0 to 100000: 128 * 100000 / 255 is 50196.08, giving
  // 50196. A negative value is clamped to 0.
  struct Component {
    int32_t value;
    uint32_t scaled;
  } components[] = {{255, 100000}, {128, 50196}, {51, 20000}, {1, 392}, {0, 0}, {-5, 0}};
  for (const Component& c : components) EXPECT_EQ(target.ColorComponent(c.value), c.scaled) << c.value;
  EXPECT_EQ(target.TextUnitsPerPoint(), 100.0f);
  EXPECT_EQ(target.UnitsPerPoint(), 12700.0f);
  EXPECT_EQ(target.GetLayoutFamily(), 2u);
  EXPECT_EQ(target.GetKind(), 2u);
  EXPECT_EQ(target.GetMaxPageSize(), 32256);
  EXPECT_EQ(target.GetMinPageSize(), 576);
}

TEST(PptxLayoutTarget, StartPageAddsASlideOnTheFirstLayout) {
  CPptxLayoutTarget none(nullptr);
  EXPECT_EQ(none.StartPage(), nullptr);

  // Without the template loads there is no layout for a slide, so StartPage must return null and
  // leave the slide count at 0.
  auto bare = CreatePptxPackage(Wide(ScratchDir()));
  ASSERT_TRUE(bare);
  CPptxLayoutTarget withoutMaster(bare);
  EXPECT_EQ(withoutMaster.StartPage(), nullptr);
  EXPECT_EQ(bare->GetSlideCount(), 0u);

  auto package = CreatePptxPackage(Wide(ScratchDir()));
  ASSERT_TRUE(package && package->LoadTemplates() && package->LoadThemeTemplate());
  CPptxLayoutTarget target(package);
  // StartPage returns a more general page pointer, and the cast reaches GetSlide.
  auto first = std::dynamic_pointer_cast<CPptxLayoutPage>(target.StartPage());
  auto second = std::dynamic_pointer_cast<CPptxLayoutPage>(target.StartPage());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetSlide()->GetNumber(), 1u);
  EXPECT_EQ(second->GetSlide()->GetNumber(), 2u);
  ASSERT_TRUE(package->SaveParts());
  // The target is relative to ppt/slides, hence the leading "../". The relationship file is read
  // after SaveParts has put it on disk.
  std::string rels = ReadText(Narrow(package->GetFolder()) + "/ppt/slides/_rels/slide1.xml.rels");
  EXPECT_NE(rels.find("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                      "slideLayout\" Target=\"../slideLayouts/slideLayout1.xml\""),
            std::string::npos)
      << rels;
}

}  // namespace
