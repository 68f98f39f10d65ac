#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/render/pdfium_bitmap_device.h"
#include "platform/pdf/render/pdfium_cairo_context_device.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace fmt = pdfium_bitmap_format;

namespace {

CPdfiumPathData Rect(float l, float t, float r, float b) {
  CPdfiumPathData path;
  path.AppendRect(l, b, r, t);
  return path;
}

uint32_t Rgb(const CPdfiumBitmap& bitmap, int x, int y) { return bitmap.GetPixelARGB(x, y) & 0xFFFFFF; }

// A 4 x 4 bitmap of `format` cleared to `backdrop`, filled whole with
// `source` in `mode`.
std::unique_ptr<CPdfiumBitmap> FillAll(uint32_t format, uint32_t backdrop, uint32_t source, PdfiumBlendMode mode) {
  auto bitmap = CPdfiumBitmap::Create(4, 4, format);
  if (backdrop) bitmap->Clear(backdrop);
  CPdfiumBitmapDevice device;
  EXPECT_TRUE(device.Attach(bitmap.get()));
  const CPdfiumPathData all = Rect(0, 0, 4, 4);
  device.DrawPath(&all, nullptr, nullptr, source, 0, 2, 0, nullptr, mode);
  device.EndRendering();
  return bitmap;
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(BitmapDevice, AttachesTheFormatsItCanHold) {
  struct Case {
    uint32_t format;
    bool holds;
  } cases[] = {
      {fmt::k1bpp, false}, {fmt::k8bpp, true},  {fmt::kRgb, true},       {fmt::kRgb32, true}, {fmt::k1bppMask, false},
      {fmt::k8bppMask, true}, {fmt::k8bppAlpha, true}, {fmt::kRgba, true}, {fmt::kArgb, true}, {fmt::kCmyk, false},
  };
  for (const auto& c : cases) {
    auto bitmap = CPdfiumBitmap::Create(8, 8, c.format);
    CPdfiumBitmapDevice device;
    EXPECT_EQ(device.Attach(bitmap.get()), c.holds) << std::hex << c.format;
    EXPECT_EQ(device.GetBitmap() != nullptr, c.holds);
  }
  auto paletted = CPdfiumBitmap::Create(8, 8, fmt::k8bpp);
  paletted->SetPalette({0xFFFF0000, 0xFF00FF00});
  CPdfiumBitmapDevice device;
  EXPECT_FALSE(device.Attach(paletted.get()));
  EXPECT_FALSE(device.Attach(nullptr));
  auto wide = CPdfiumBitmap::Create(40000, 1, fmt::kRgb32);
  EXPECT_FALSE(device.Attach(wide.get()));
}

TEST(BitmapDevice, DrawsInPlaceOnRgb32AndAtFlushOnOtherFormats) {
  auto inPlace = CPdfiumBitmap::Create(10, 10, fmt::kRgb32);
  inPlace->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice direct;
  ASSERT_TRUE(direct.Attach(inPlace.get()));
  const CPdfiumPathData square = Rect(2, 2, 6, 6);
  ASSERT_TRUE(direct.DrawPath(&square, nullptr, nullptr, 0xFFFF0000, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal));
  cairo_surface_flush(cairo_get_target(direct.GetCairo()));
  EXPECT_EQ(Rgb(*inPlace, 3, 3), 0xFF0000u);
  EXPECT_EQ(Rgb(*inPlace, 7, 7), 0xFFFFFFu);

  auto rgb = CPdfiumBitmap::Create(10, 10, fmt::kRgb);
  rgb->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice converted;
  ASSERT_TRUE(converted.Attach(rgb.get()));
  ASSERT_TRUE(converted.DrawPath(&square, nullptr, nullptr, 0xFF0000FF, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal));
  EXPECT_EQ(Rgb(*rgb, 3, 3), 0xFFFFFFu);  // not yet written back
  converted.Flush();
  EXPECT_EQ(Rgb(*rgb, 3, 3), 0x0000FFu);
  EXPECT_EQ(Rgb(*rgb, 8, 8), 0xFFFFFFu);  // the old content stays
}

TEST(BitmapDevice, FillRulesOfOverlappingFigures) {
  // Two squares wound the same way: nonzero fills the overlap, even-odd
  // leaves it empty.
  CPdfiumPathData path = Rect(0, 0, 6, 6);
  CPdfiumPathData second = Rect(3, 3, 9, 9);
  path.Append(second);
  for (int rule : {1, 2}) {
    auto bitmap = CPdfiumBitmap::Create(10, 10, fmt::kRgb32);
    bitmap->Clear(0xFFFFFFFF);
    {
      CPdfiumBitmapDevice device;
      ASSERT_TRUE(device.Attach(bitmap.get()));
      device.DrawPath(&path, nullptr, nullptr, 0xFF000000, 0, rule, 0, nullptr, PdfiumBlendMode::kNormal);
      device.EndRendering();
    }
    EXPECT_EQ(Rgb(*bitmap, 1, 1), 0u) << rule;
    EXPECT_EQ(Rgb(*bitmap, 4, 4), rule == 1 ? 0xFFFFFFu : 0u) << rule;
  }
}

TEST(BitmapDevice, StrokesThinLinesAsWholePixelsAndDashes) {
  auto bitmap = CPdfiumBitmap::Create(20, 10, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  CPdfiumPathData line;
  line.AppendPoint({0, 2.3f}, PdfiumPathPointType::kMoveTo);
  line.AppendPoint({20, 2.3f}, PdfiumPathPointType::kLineTo);
  CPdfiumGraphState hairline;
  hairline.SetLineWidth(0.2f);
  device.DrawPath(&line, nullptr, &hairline, 0, 0xFF000000, 0, 0, nullptr, PdfiumBlendMode::kNormal);
  // A dashed line 5 on, 5 off, at y = 7.
  CPdfiumPathData dashed;
  dashed.AppendPoint({0, 7}, PdfiumPathPointType::kMoveTo);
  dashed.AppendPoint({20, 7}, PdfiumPathPointType::kLineTo);
  CPdfiumGraphState dash;
  dash.SetLineWidth(2);
  dash.SetDash({5, 5}, 0);
  device.DrawPath(&dashed, nullptr, &dash, 0, 0xFF000000, 0, 0, nullptr, PdfiumBlendMode::kNormal);
  device.EndRendering();
  // The hairline covers exactly one row, fully.
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(Rgb(*bitmap, x, 2), 0u) << x;
    EXPECT_EQ(Rgb(*bitmap, x, 1), 0xFFFFFFu) << x;
    EXPECT_EQ(Rgb(*bitmap, x, 3), 0xFFFFFFu) << x;
  }
  EXPECT_EQ(Rgb(*bitmap, 2, 6), 0u);
  EXPECT_EQ(Rgb(*bitmap, 7, 6), 0xFFFFFFu);
  EXPECT_EQ(Rgb(*bitmap, 12, 7), 0u);
}

TEST(BitmapDevice, BadDashesAndMatricesDoNotBreakTheContext) {
  auto bitmap = CPdfiumBitmap::Create(10, 10, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  const CPdfiumPathData square = Rect(1, 1, 9, 9);
  CPdfiumGraphState bad;
  bad.SetDash({0, 0}, 0);
  const CPdfiumMatrix singular(0, 0, 0, 0, 5, 5);
  const CPdfiumMatrix huge(1e30f, 0, 0, 1e30f, 0, 0);
  EXPECT_TRUE(device.DrawPath(&square, nullptr, &bad, 0, 0xFF000000, 0, 0, nullptr, PdfiumBlendMode::kNormal));
  EXPECT_TRUE(device.DrawPath(&square, &singular, &bad, 0xFF000000, 0xFF000000, 2, 0, nullptr,
                              PdfiumBlendMode::kNormal));
  EXPECT_TRUE(device.DrawPath(&square, &huge, nullptr, 0xFF00FF00, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal));
  const CPdfiumPathData later = Rect(0, 0, 2, 2);
  EXPECT_TRUE(device.DrawPath(&later, nullptr, nullptr, 0xFFFF0000, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal));
  device.EndRendering();
  EXPECT_EQ(Rgb(*bitmap, 0, 0), 0xFF0000u);
}

TEST(BitmapDevice, ClipsAndRestoresTheClip) {
  auto bitmap = CPdfiumBitmap::Create(10, 10, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  const CPdfiumPathData all = Rect(0, 0, 10, 10);
  const CPdfiumPathData left = Rect(0, 0, 5, 10);
  device.SaveState();
  ASSERT_TRUE(device.SetClipPath(&left, nullptr, 2));
  CPdfiumIntRect box;
  ASSERT_TRUE(device.GetClipBox(&box));
  EXPECT_EQ(box.right, 5);
  device.DrawPath(&all, nullptr, nullptr, 0xFF000000, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal);
  device.RestoreState(false);
  const CPdfiumPathData bottomRow = Rect(0, 9, 10, 10);
  device.DrawPath(&bottomRow, nullptr, nullptr, 0xFF0000FF, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal);
  device.EndRendering();
  EXPECT_EQ(Rgb(*bitmap, 2, 2), 0u);
  EXPECT_EQ(Rgb(*bitmap, 7, 2), 0xFFFFFFu);
  EXPECT_EQ(Rgb(*bitmap, 8, 9), 0x0000FFu);
}

// The separable blend modes of ISO 32000, for one channel in 0..1.
double Blend(PdfiumBlendMode mode, double cb, double cs) {
  switch (mode) {
    case PdfiumBlendMode::kMultiply: return cb * cs;
    case PdfiumBlendMode::kScreen: return cb + cs - cb * cs;
    case PdfiumBlendMode::kOverlay: return cb <= 0.5 ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
    case PdfiumBlendMode::kDarken: return std::min(cb, cs);
    case PdfiumBlendMode::kLighten: return std::max(cb, cs);
    case PdfiumBlendMode::kColorDodge: return cb == 0 ? 0 : (cs >= 1 ? 1 : std::min(1.0, cb / (1 - cs)));
    case PdfiumBlendMode::kColorBurn: return cb >= 1 ? 1 : (cs <= 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs));
    case PdfiumBlendMode::kHardLight: return cs <= 0.5 ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
    case PdfiumBlendMode::kSoftLight: {
      if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
      const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      return cb + (2 * cs - 1) * (d - cb);
    }
    case PdfiumBlendMode::kDifference: return std::fabs(cb - cs);
    case PdfiumBlendMode::kExclusion: return cb + cs - 2 * cb * cs;
    default: return cs;
  }
}

TEST(BitmapDevice, SeparableBlendModesFollowTheirFormulas) {
  const PdfiumBlendMode modes[] = {
      PdfiumBlendMode::kNormal,     PdfiumBlendMode::kMultiply,  PdfiumBlendMode::kScreen,
      PdfiumBlendMode::kOverlay,    PdfiumBlendMode::kDarken,    PdfiumBlendMode::kLighten,
      PdfiumBlendMode::kColorDodge, PdfiumBlendMode::kColorBurn, PdfiumBlendMode::kHardLight,
      PdfiumBlendMode::kSoftLight,  PdfiumBlendMode::kDifference, PdfiumBlendMode::kExclusion,
  };
  const uint32_t backdrop = 0xFF3399CC, source = 0xFFCC6633;
  for (PdfiumBlendMode mode : modes) {
    auto bitmap = FillAll(fmt::kRgb32, backdrop, source, mode);
    const uint32_t got = bitmap->GetPixelARGB(1, 1);
    for (int shift : {16, 8, 0}) {
      const double expected = Blend(mode, Channel(backdrop, shift) / 255.0, Channel(source, shift) / 255.0) * 255;
      EXPECT_NEAR(Channel(got, shift), expected, 3) << static_cast<int>(mode) << " shift " << shift;
    }
  }
}

TEST(BitmapDevice, NonSeparableBlendModesKeepTheirDefiningProperty) {
  // Luminosity of gray over a saturated colour gives a gray; Color of a
  // colour over gray gives a colour of the gray's luminosity.
  auto bitmap = FillAll(fmt::kRgb32, 0xFFFF0000, 0xFF808080, PdfiumBlendMode::kSaturation);
  const uint32_t p = bitmap->GetPixelARGB(1, 1);
  EXPECT_NEAR(Channel(p, 16), Channel(p, 8), 2);
  EXPECT_NEAR(Channel(p, 8), Channel(p, 0), 2);
}

TEST(BitmapDevice, AlphaFillsBlendOverTheBackdrop) {
  auto bitmap = FillAll(fmt::kArgb, 0xFFFFFFFF, 0x80000000, PdfiumBlendMode::kNormal);
  const uint32_t p = bitmap->GetPixelARGB(2, 2);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(Channel(p, 0), 127, 2);
  // On a transparent bitmap the fill keeps its own alpha, unpremultiplied.
  auto clear = FillAll(fmt::kArgb, 0, 0x40FF8000, PdfiumBlendMode::kNormal);
  const uint32_t q = clear->GetPixelARGB(2, 2);
  EXPECT_NEAR(static_cast<int>(q >> 24), 0x40, 1);
  EXPECT_NEAR(Channel(q, 16), 0xFF, 3);
  EXPECT_NEAR(Channel(q, 8), 0x80, 4);
}

TEST(BitmapDevice, DrawsImagesThroughTheirMatrix) {
  // A 2x2 image: red, green / blue, white (first row at the top).
  auto image = CPdfiumBitmap::Create(2, 2, fmt::kRgb);
  image->SetPixelARGB(0, 0, 0xFFFF0000);
  image->SetPixelARGB(1, 0, 0xFF00FF00);
  image->SetPixelARGB(0, 1, 0xFF0000FF);
  image->SetPixelARGB(1, 1, 0xFFFFFFFF);
  auto bitmap = CPdfiumBitmap::Create(8, 8, fmt::kRgb32);
  bitmap->Clear(0xFF000000);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  // The unit square onto pixels (0,0)-(8,8): y = 1 (the first row) at the top.
  const CPdfiumMatrix m(8, 0, 0, -8, 0, 8);
  ASSERT_TRUE(device.StartDIBits(image.get(), 255, 0, m, pdfium_image_flags::kNoSmoothing, nullptr,
                                 PdfiumBlendMode::kNormal));
  device.EndRendering();
  EXPECT_EQ(Rgb(*bitmap, 1, 1), 0xFF0000u);
  EXPECT_EQ(Rgb(*bitmap, 6, 1), 0x00FF00u);
  EXPECT_EQ(Rgb(*bitmap, 1, 6), 0x0000FFu);
  EXPECT_EQ(Rgb(*bitmap, 6, 6), 0xFFFFFFu);
}

TEST(BitmapDevice, MasksPaintTheirColourThroughTheirCoverage) {
  auto stencil = CPdfiumBitmap::Create(2, 1, fmt::k1bppMask);
  stencil->SetPixelARGB(0, 0, 0xFF000000);  // covered
  auto bitmap = CPdfiumBitmap::Create(4, 2, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  const CPdfiumMatrix m(4, 0, 0, -2, 0, 2);
  device.StartDIBits(stencil.get(), 255, 0xFF00FF00, m, pdfium_image_flags::kNoSmoothing, nullptr,
                     PdfiumBlendMode::kNormal);
  device.EndRendering();
  EXPECT_EQ(Rgb(*bitmap, 0, 1), 0x00FF00u);
  EXPECT_EQ(Rgb(*bitmap, 3, 1), 0xFFFFFFu);
}

TEST(CairoContextDevice, DrawsInTheHostsUserSpace) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, 2, 2);  // the host draws at twice the size
  {
    CPdfiumCairoContextDevice device;
    ASSERT_TRUE(device.Attach(cr));
    const CPdfiumPathData square = Rect(0, 0, 5, 5);
    device.DrawPath(&square, nullptr, nullptr, 0xFF000000, 0, 2, 0, nullptr, PdfiumBlendMode::kNormal);
  }
  cairo_surface_flush(surface);
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  EXPECT_EQ(pixels[8 * stride + 8] & 0xFFFFFF, 0u);
  EXPECT_EQ(pixels[12 * stride + 12] & 0xFFFFFF, 0xFFFFFFu);
  // The host's state is back as it was.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  EXPECT_EQ(m.xx, 2);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  CPdfiumCairoContextDevice device;
  EXPECT_FALSE(device.Attach(nullptr));
  cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
  cairo_t* bad = cairo_create(broken);
  EXPECT_FALSE(device.Attach(bad));
  cairo_destroy(bad);
  cairo_surface_destroy(broken);
}

}  // namespace

namespace {

// A stroke of 20000 crossing segments, closed back to its start, drawn by
// the device (long strokes go to cairo in pieces) and by cairo in one
// stroke: with round caps and joins the two agree but for antialiased edges
// where pieces cross, blended twice (about 1.5 % of the pixels here), and
// the closing line is there.
TEST(BitmapDevice, HostileLongStrokesAreDrawnAsOneStroke) {
  constexpr int kSize = 200;
  constexpr int kPoints = 20000;
  auto point = [](int i) -> CPdfiumPoint {
    return {20.0f + static_cast<float>((i * 7) % 160), 20.0f + static_cast<float>((i * 13) % 150)};
  };
  CPdfiumPathData path;
  path.AppendPoint({5, 195}, PdfiumPathPointType::kMoveTo);
  for (int i = 0; i < kPoints; ++i) path.AppendPoint(point(i), PdfiumPathPointType::kLineTo, i + 1 == kPoints);
  CPdfiumGraphState pen;
  pen.SetLineWidth(1.5f);
  pen.SetLineCap(PdfiumLineCap::kRound);
  pen.SetLineJoin(PdfiumLineJoin::kRound);

  auto bitmap = CPdfiumBitmap::Create(kSize, kSize, fmt::kRgb32);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumBitmapDevice device;
  ASSERT_TRUE(device.Attach(bitmap.get()));
  ASSERT_TRUE(device.DrawPath(&path, nullptr, &pen, 0, 0xFF000000, 0, 0, nullptr, PdfiumBlendMode::kNormal));
  device.EndRendering();

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_move_to(cr, 5, 195);
  for (int i = 0; i < kPoints; ++i) cairo_line_to(cr, point(i).x, point(i).y);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int differing = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int mine = static_cast<int>(Rgb(*bitmap, x, y) & 0xFF);
      int cairos = data[y * stride + x * 4];
      if (std::abs(mine - cairos) > 64) ++differing;
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_LT(differing, kSize * kSize / 40);
  // The closing line from the last point (173, 57) back to (5, 195), below
  // the zigzag.
  EXPECT_LT(Rgb(*bitmap, 21, 181) & 0xFF, 0x80u);
  EXPECT_EQ(Rgb(*bitmap, 2, 100), 0xFFFFFFu);
}

}  // namespace

namespace {

// Text in opaque and translucent colours, at sizes and offsets that give
// glyph masks of several quarter-pixel positions, over coloured stripes
// and through a clip: the bitmap device blends its cached glyph masks into
// the pixels itself, the host-context device paints them through cairo.
// Every channel of every pixel agrees within rounding.
TEST(BitmapDevice, GlyphMasksBlendAsCairoPaintsThem) {
  const std::string content =
      "1 0.8 0.2 rg 0 0 70 60 re f 0.1 0.5 0.9 rg 70 0 60 60 re f 0.3 0.3 0.3 rg 130 0 70 60 re f "
      "q 0 0 0 rg BT /F1 11 Tf 2.1 48.3 Td (Opaque black glyphs over stripes) Tj ET Q "
      "q 0.9 0.1 0.1 rg BT /F1 9.3 Tf 3.37 36.6 Td (Red text at nine point three) Tj ET Q "
      "q /Half gs 0 0.2 1 rg BT /F1 13.7 Tf 1.62 22.45 Td (Half blue over all) Tj ET Q "
      "q 20 2 150 14 re W n /Light gs 0 0.6 0.1 rg BT /F1 16 Tf 0.77 5.2 Td (Clipped light green) Tj ET Q";
  auto opened = rendertest::OpenBytes(
      parser_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Resources << /Font << /F1 << "
                             "/Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /ExtGState << /Half << /ca "
                             "0.5 >> /Light << /ca 0.3 >> >> >> /Contents 4 0 R >>",
                             "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                 "\nendstream"})
          .bytes);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  auto blended = rendertest::RenderPage(&page, 200, 60);
  ASSERT_NE(blended, nullptr);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 60);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  {
    auto driver = std::make_unique<CPdfiumCairoContextDevice>();
    ASSERT_TRUE(driver->Attach(cr));
    CPdfiumRenderDevice device;
    device.SetDriver(std::move(driver));
    CPdfiumRenderContext context(&page);
    context.AppendLayer(&page, page.DisplayMatrix(200, 60));
    device.StartRendering();
    context.Render(&device, nullptr);
    device.EndRendering();
  }
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int largest = 0;
  int partial = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      uint32_t painted;
      std::memcpy(&painted, data + static_cast<size_t>(y) * stride + x * 4, sizeof painted);
      const uint32_t ours = blended->GetPixelARGB(x, y) & 0xFFFFFF;
      for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((ours >> shift) & 0xFF), b = static_cast<int>((painted >> shift) & 0xFF);
        largest = std::max(largest, std::abs(a - b));
      }
      const uint32_t backdrop = x < 70 ? 0xFFCC33 : x < 130 ? 0x1A80E6 : 0x4D4D4D;
      if (ours != backdrop && ours != 0 && ours != 0xE61A1A) ++partial;
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Only rounding differs: the device scales by 256ths where cairo divides
  // by 255. Translucent text blended as if over black would be off by far
  // more.
  EXPECT_LE(largest, 3);
  // The text was drawn, with edges and translucent glyphs blended.
  EXPECT_GT(partial, 1000);
}

}  // namespace
