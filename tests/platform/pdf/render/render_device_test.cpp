// The render device's fallbacks for calls a driver refuses: clips become
// masks, shadings are rasterised, text becomes outlines, rectangles paths.

#include <gtest/gtest.h>

#include <memory>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/render/pdfium_bitmap_device.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// A bitmap driver that refuses clips, shadings, text and rectangle fills;
// it counts what it was asked.
class RefusingDriver : public IPdfiumDeviceDriver {
 public:
  explicit RefusingDriver(CPdfiumBitmap* bitmap) { EXPECT_TRUE(inner_.Attach(bitmap)); }
  uint32_t GetDeviceCaps() const override { return inner_.GetDeviceCaps() & ~pdfium_device_caps::kText; }
  bool GetClipBox(CPdfiumIntRect* box) override { return inner_.GetClipBox(box); }
  CPdfiumBitmap* GetBitmap() override { return inner_.GetBitmap(); }
  void EndRendering() override { inner_.EndRendering(); }
  void SaveState() override { inner_.SaveState(); }
  void RestoreState(bool keepSaved) override { inner_.RestoreState(keepSaved); }
  bool SetClipPath(const CPdfiumPathData*, const CPdfiumMatrix*, int) override {
    ++refusedClips;
    return false;
  }
  bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* m, const CPdfiumGraphState* g, uint32_t fill,
                uint32_t stroke, int mode, int flags, const void* ct, PdfiumBlendMode blend) override {
    ++paths;
    return inner_.DrawPath(path, m, g, fill, stroke, mode, flags, ct, blend);
  }
  bool SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, const CPdfiumIntRect& src, int left, int top,
                 PdfiumBlendMode blend) override {
    ++bitmaps;
    return inner_.SetDIBits(bitmap, argb, src, left, top, blend);
  }
  int refusedClips = 0;
  int paths = 0;
  int bitmaps = 0;

 private:
  CPdfiumBitmapDevice inner_;
};

uint32_t Rgb(const CPdfiumBitmap& bitmap, int x, int y) { return bitmap.GetPixelARGB(x, y) & 0xFFFFFF; }

TEST(RenderDevice, RefusedClipsBecomeMasksUntilRestored) {
  auto bitmap = CPdfiumBitmap::Create(20, 20, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  auto* driver = new RefusingDriver(bitmap.get());
  CPdfiumRenderDevice device;
  device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
  CPdfiumPathData circle;  // a diamond, so the mask is not a rectangle
  circle.AppendPoint({10, 0}, PdfiumPathPointType::kMoveTo);
  circle.AppendPoint({20, 10}, PdfiumPathPointType::kLineTo);
  circle.AppendPoint({10, 20}, PdfiumPathPointType::kLineTo);
  circle.AppendPoint({0, 10}, PdfiumPathPointType::kLineTo, true);
  CPdfiumPathData all;
  all.AppendRect(0, 0, 20, 20);
  device.SaveState();
  ASSERT_TRUE(device.SetClipPathFill(&circle, nullptr, 2));
  EXPECT_EQ(driver->refusedClips, 1);
  ASSERT_TRUE(device.DrawPath(&all, nullptr, nullptr, 0xFF000000, 0, 2));
  EXPECT_GE(driver->bitmaps, 1);  // drawn offscreen and composited
  device.RestoreState(false);
  CPdfiumPathData corner;
  corner.AppendRect(0, 0, 2, 2);
  device.DrawPath(&corner, nullptr, nullptr, 0xFFFF0000, 0, 2);
  device.EndRendering();
  EXPECT_EQ(Rgb(*bitmap, 10, 10), 0u);          // inside the diamond
  EXPECT_EQ(Rgb(*bitmap, 18, 18), 0xFFFFFFu);   // outside it
  EXPECT_EQ(Rgb(*bitmap, 1, 1), 0xFF0000u);     // drawn after the restore
}

TEST(RenderDevice, RefusedTextAndRectanglesBecomePaths) {
  // A page with one line of Helvetica, drawn on a driver without text.
  const std::string content = "BT /F1 14 Tf 2 6 Td (Hello) Tj ET";
  auto opened = rendertest::OpenBytes(
      parser_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 60 20] /Resources << /Font << /F1 << "
                             "/Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents 4 0 R >>",
                             "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                 "\nendstream"})
          .bytes);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  auto withText = rendertest::RenderPage(&page, 60, 20);
  auto bitmap = CPdfiumBitmap::Create(60, 20, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  auto* driver = new RefusingDriver(bitmap.get());
  CPdfiumRenderDevice device;
  device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
  CPdfiumRenderContext context(&page);
  context.AppendLayer(&page, page.DisplayMatrix(60, 20));
  context.Render(&device, nullptr);
  device.FillRect({50, 60, 0, 4}, 0xFF0000FF);
  device.EndRendering();
  EXPECT_EQ(driver->paths, 2);  // the text's outlines, then the rectangle
  // The outlines cover what the glyph masks cover, give or take edges.
  const rendertest::Comparison c =
      rendertest::CompareImages(rendertest::FromBitmap(*bitmap), rendertest::FromBitmap(*withText));
  EXPECT_GE(c.withinShare, 0.93);
  EXPECT_EQ(Rgb(*bitmap, 55, 2), 0x0000FFu);
}

TEST(RenderDevice, RefusedShadingsAreRasterised) {
  auto opened = rendertest::OpenBytes(parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 40 0] /Extend [true true] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 10] >>",
  }).bytes);
  ASSERT_NE(opened->document, nullptr);
  auto shading = CPdfiumShadingPattern::Load(opened->document, opened->document->GetOrParseIndirectObject(3), true,
                                             CPdfiumMatrix(), nullptr);
  ASSERT_NE(shading, nullptr);
  auto bitmap = CPdfiumBitmap::Create(40, 10, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  auto* driver = new RefusingDriver(bitmap.get());
  CPdfiumRenderDevice device;
  device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
  ASSERT_TRUE(device.DrawShading(shading.get(), CPdfiumMatrix(), {0, 40, 0, 10}, 255));
  device.EndRendering();
  EXPECT_EQ(driver->bitmaps, 1);
  EXPECT_GT((bitmap->GetPixelARGB(1, 5) >> 16) & 0xFF, 240u);  // red at the start
  EXPECT_GT(bitmap->GetPixelARGB(38, 5) & 0xFF, 240u);         // blue at the end
}

TEST(RenderDevice, DriversWithoutCompositingIgnoreRefusedClips) {
  // A driver with no capabilities at all (as a capture device): a refused
  // clip is reported, and drawing still reaches the driver.
  struct PathsOnly : IPdfiumDeviceDriver {
    uint32_t GetDeviceCaps() const override { return 0; }
    bool DrawPath(const CPdfiumPathData*, const CPdfiumMatrix*, const CPdfiumGraphState*, uint32_t, uint32_t, int,
                  int, const void*, PdfiumBlendMode) override {
      ++paths;
      return true;
    }
    int paths = 0;
  };
  auto* driver = new PathsOnly;
  CPdfiumRenderDevice device;
  device.SetDriver(std::unique_ptr<IPdfiumDeviceDriver>(driver));
  CPdfiumPathData square;
  square.AppendRect(0, 0, 5, 5);
  EXPECT_FALSE(device.SetClipPathFill(&square, nullptr, 2));
  EXPECT_TRUE(device.DrawPath(&square, nullptr, nullptr, 0xFF000000, 0, 2));
  EXPECT_EQ(driver->paths, 1);
  EXPECT_FALSE(device.DrawBitmap(CPdfiumBitmap::Create(2, 2, fmt::kRgb).get(), 255, 0, CPdfiumMatrix(), 0));
}

}  // namespace
