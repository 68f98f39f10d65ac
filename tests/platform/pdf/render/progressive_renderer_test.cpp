// Progressive rendering: statuses, pauses every 100 objects, the device
// brought up to date at each pause, and the same pixels as one go.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/render/pdfium_progressive_renderer.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace fmt = pdfium_bitmap_format;
using Status = CPdfiumProgressiveRenderer::Status;

namespace {

// Asks to pause every time and counts the questions.
class CountingPause : public IPdfiumPause {
 public:
  explicit CountingPause(bool answer) : answer_(answer) {}
  bool NeedToPauseNow() override {
    ++asked;
    return answer_;
  }
  int asked = 0;

 private:
  bool answer_;
};

// A page of `count` small black squares in a row of rows.
std::string ManySquares(int count) {
  std::string content;
  for (int i = 0; i < count; ++i) {
    content += std::to_string(10 + (i % 25) * 20) + " " + std::to_string(10 + (i / 25) * 20) + " 10 10 re f\n";
  }
  return parser_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 520 520] /Contents 4 0 R >>",
                                "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                    "\nendstream"})
      .bytes;
}


int InkedPixels(const CPdfiumBitmap& bitmap) {
  int inked = 0;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x)
      if ((bitmap.GetPixelARGB(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
  return inked;
}

TEST(ProgressiveRenderer, PausesEveryHundredObjectsAndFinishesLikeOneGo) {
  auto opened = rendertest::OpenBytes(ManySquares(250));
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  ASSERT_EQ(page.GetCount(), 250u);
  // 0x018 goes through a converted surface, so pauses must write back.
  auto bitmap = CPdfiumBitmap::Create(520, 520, fmt::kRgb);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  ASSERT_TRUE(device.AttachBitmap(bitmap.get()));
  CPdfiumRenderContext context(&page);
  context.AppendLayer(&page, page.DisplayMatrix(520, 520));
  CPdfiumProgressiveRenderer renderer;
  EXPECT_EQ(renderer.GetStatus(), Status::kReady);
  CountingPause pause(true);
  renderer.Start(&context, &device, nullptr, &pause);
  // The first question comes before any object.
  EXPECT_EQ(renderer.GetStatus(), Status::kToBeContinued);
  EXPECT_EQ(InkedPixels(*bitmap), 0);
  renderer.Continue(&pause);
  EXPECT_EQ(renderer.GetStatus(), Status::kToBeContinued);
  const int afterHundred = InkedPixels(*bitmap);
  EXPECT_EQ(afterHundred, 100 * 100);  // 100 squares of 10 x 10 pixels, written back
  renderer.Continue(&pause);
  EXPECT_EQ(renderer.GetStatus(), Status::kToBeContinued);
  renderer.Continue(&pause);
  EXPECT_EQ(renderer.GetStatus(), Status::kDone);
  EXPECT_EQ(pause.asked, 3);  // at the start, after 100 and after 200
  EXPECT_EQ(InkedPixels(*bitmap), 250 * 100);

  auto oneGo = rendertest::RenderPage(&page, 520, 520, fmt::kRgb, nullptr, false);
  for (int y = 0; y < 520; y += 7)
    for (int x = 0; x < 520; x += 7) ASSERT_EQ(bitmap->GetPixelARGB(x, y), oneGo->GetPixelARGB(x, y));

  // Starting again without a reset fails; after a reset it runs.
  renderer.Start(&context, &device, nullptr, nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kFailed);
  renderer.Continue(nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kFailed);
  renderer.Reset();
  EXPECT_EQ(renderer.GetStatus(), Status::kReady);
  renderer.Start(&context, &device, nullptr, nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kDone);
}

TEST(ProgressiveRenderer, PauseAtOnceThenContinueWithoutPause) {
  auto opened = rendertest::OpenBytes(ManySquares(3));
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  auto bitmap = CPdfiumBitmap::Create(100, 100, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  ASSERT_TRUE(device.AttachBitmap(bitmap.get()));
  CPdfiumRenderContext context(&page);
  context.AppendLayer(&page, page.DisplayMatrix(100, 100));
  CPdfiumProgressiveRenderer renderer;
  CountingPause pause(true);
  renderer.Start(&context, &device, nullptr, &pause);
  EXPECT_EQ(renderer.GetStatus(), Status::kToBeContinued);
  renderer.Continue(nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kDone);
  EXPECT_GT(InkedPixels(*bitmap), 0);
}

TEST(ProgressiveRenderer, FailsWithoutContextOrDevice) {
  auto opened = rendertest::OpenBytes(ManySquares(1));
  rendertest::ParsedPage page(opened->document, 0);
  CPdfiumRenderContext context(&page);
  CPdfiumRenderDevice noDriver;
  CPdfiumProgressiveRenderer renderer;
  renderer.Start(&context, &noDriver, nullptr, nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kFailed);
  renderer.Reset();
  auto bitmap = CPdfiumBitmap::Create(10, 10, fmt::kRgb32);
  CPdfiumRenderDevice device;
  ASSERT_TRUE(device.AttachBitmap(bitmap.get()));
  renderer.Start(nullptr, &device, nullptr, nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kFailed);
  // A context without layers draws nothing and is done.
  renderer.Reset();
  renderer.Start(&context, &device, nullptr, nullptr);
  EXPECT_EQ(renderer.GetStatus(), Status::kDone);
}

}  // namespace
