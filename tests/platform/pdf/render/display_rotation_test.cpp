// The display matrix under the four quarter turns: pages of rl-rotation
// (one upright, one with /Rotate 90) rendered through GetDisplayMatrix with
// 0 to 3 further turns against `mutool draw -R`, which turns the page
// clockwise the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

TEST(DisplayRotation, FourTurnsMatchMutool) {
  const std::string path = vantrel::testing::CorpusPath("rl-rotation.pdf");
  auto opened = rendertest::OpenFile(path);
  ASSERT_NE(opened->document, nullptr);
  for (int index : {0, 2}) {
    rendertest::ParsedPage page(opened->document, index);
    int width = 0, height = 0;
    rendertest::PagePixelSize(page, 72, &width, &height);
    for (int turns = 0; turns < 4; ++turns) {
      SCOPED_TRACE("page " + std::to_string(index + 1) + ", " + std::to_string(turns) + " turns");
      const rendertest::RgbImage theirs = rendertest::MutoolPage(path, index + 1, 72, 90 * turns);
      ASSERT_GT(theirs.width, 0);
      const int w = turns % 2 ? height : width;
      const int h = turns % 2 ? width : height;
      ASSERT_NEAR(theirs.width, w, 1);
      ASSERT_NEAR(theirs.height, h, 1);
      auto bitmap = CPdfiumBitmap::Create(theirs.width, theirs.height, 0x020);
      ASSERT_NE(bitmap, nullptr);
      bitmap->Clear(0xFFFFFFFF);
      CPdfiumRenderDevice device;
      ASSERT_TRUE(device.AttachBitmap(bitmap.get()));
      CPdfiumRenderContext context(&page);
      context.AppendLayer(&page, page.GetDisplayMatrix(0, 0, theirs.width, theirs.height, turns));
      CPdfiumRenderOptions options;
      device.StartRendering();
      context.Render(&device, &options);
      device.EndRendering();
      const rendertest::RgbImage ours = rendertest::FromBitmap(*bitmap);
      // Both ways round, so that neither missing nor misplaced ink hides.
      const rendertest::Comparison c = rendertest::CompareImages(ours, theirs);
      const rendertest::Comparison back = rendertest::CompareImages(theirs, ours);
      EXPECT_GE(c.withinShare, 0.97) << "mean " << c.meanDifference;
      EXPECT_GE(back.withinShare, 0.97) << "mean " << back.meanDifference;
      // A page drawn turned the wrong way keeps its white margins alike but
      // not its ink.
      EXPECT_GE(rendertest::CheckInk(theirs, ours, 160).keptShare, 0.9);
      EXPECT_GE(rendertest::CheckInk(ours, theirs, 160).keptShare, 0.9);
      EXPECT_GE(rendertest::CheckInk(ours, theirs).keptShare, 0.95);
    }
  }
}

}  // namespace
