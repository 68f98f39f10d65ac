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

// Of the inked pixels of `a` (a channel below 160), the share that `b`
// inks too within one pixel: a page drawn turned the wrong way keeps its
// white margins alike but not its ink.
double InkAgreement(const rendertest::RgbImage& a, const rendertest::RgbImage& b) {
  auto inked = [](const rendertest::RgbImage& image, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
    return std::min({image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]}) < 160;
  };
  size_t ink = 0, agreed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!inked(a, x, y)) continue;
      ++ink;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < b.width && v < b.height && inked(b, u, v);
        }
      }
      if (found) ++agreed;
    }
  }
  return ink ? static_cast<double>(agreed) / static_cast<double>(ink) : 1.0;
}

// mutool's image of page `page` (1-based) at 72 dpi turned `degrees`
// clockwise.
rendertest::RgbImage MutoolTurnedPage(const std::string& path, int page, int degrees) {
  const std::string out = vantrel::testing::ScratchDir() + "/turned-" + std::to_string(page) + "-" +
                          std::to_string(degrees) + ".ppm";
  vantrel::testing::RunToolUncached({"mutool", "draw", "-q", "-F", "ppm", "-r", "72", "-R", std::to_string(degrees),
                                     "-o", out, path, std::to_string(page)});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(out);
  return rendertest::ReadPpm(std::string(bytes.begin(), bytes.end()));
}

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
      const rendertest::RgbImage theirs = MutoolTurnedPage(path, index + 1, 90 * turns);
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
      EXPECT_GE(InkAgreement(ours, theirs), 0.9);
      EXPECT_GE(InkAgreement(theirs, ours), 0.9);
    }
  }
}

}  // namespace
