#include "platform/raster/bitmap_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/raster/affine_matrix.h"
#include "platform/raster/path.h"

namespace {

using raster::AffineMatrix;
using raster::BitmapContext;
using raster::Path;
using raster::PixelLayout;
using raster::Point;

constexpr int kW = 60;
constexpr int kH = 40;

// Buffer words, one per pixel, rows from the top.
std::vector<uint32_t> Pattern(PixelLayout layout) {
  std::vector<uint32_t> words(kW * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t a = layout == PixelLayout::kPremultipliedArgb32 ? 128 + (x * 7 + y * 3) % 127 : (x + y) % 2 ? 0xFF : 0;
      uint32_t r = (x * 5) % (a + 1), g = (y * 11) % (a + 1), b = (x * y) % (a + 1);
      if (layout == PixelLayout::kRgb24) r = (x * 5) % 256, g = (y * 11) % 256, b = (x * y) % 256;
      words[static_cast<size_t>(y * kW + x)] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return words;
}

// True when (px, py) lies inside the closed polygon by the nonzero winding
// rule; *margin gets the distance to the nearest edge. Written directly
// from the crossing-number definition, apart from the code under test.
bool InsideNonzero(const std::vector<Point>& poly, double px, double py, double* margin) {
  int winding = 0;
  *margin = 1e300;
  for (size_t i = 0; i < poly.size(); ++i) {
    Point a = poly[i], b = poly[(i + 1) % poly.size()];
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0;
    *margin = std::min(*margin, std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)));
    double cross = dx * (py - a.y) - dy * (px - a.x);
    if (a.y <= py && b.y > py && cross > 0) ++winding;
    if (a.y > py && b.y <= py && cross < 0) --winding;
  }
  return winding != 0;
}

// Fills the polygon (in user space: y up from the bottom-left) into a
// patterned buffer and checks every pixel against the reference: painted
// pixels hold exactly the colour (opaque), the others are untouched.
void CheckFill(const std::vector<Point>& polygon, PixelLayout layout) {
  std::vector<uint32_t> words = Pattern(layout);
  const std::vector<uint32_t> before = words;
  auto context = BitmapContext::Create(reinterpret_cast<uint8_t*>(words.data()), kW, kH, kW * 4, layout);
  ASSERT_NE(context, nullptr);
  Path path;
  for (size_t i = 0; i < polygon.size(); ++i) {
    if (i == 0) path.MoveTo(polygon[i].x, polygon[i].y);
    else path.LineTo(polygon[i].x, polygon[i].y);
  }
  path.Close();
  context->SetFillColor(0.2, 0.6, 1.0, 1.0);
  ASSERT_TRUE(context->FillPath(path));
  const uint32_t colour = 51u << 16 | 153u << 8 | 255u;
  int painted = 0, checked = 0;
  for (int row = 0; row < kH; ++row) {
    for (int col = 0; col < kW; ++col) {
      double margin;
      bool inside = InsideNonzero(polygon, col + 0.5, kH - (row + 0.5), &margin);
      if (margin < 1e-6) continue;  // centre on an edge: either answer is right
      ++checked;
      uint32_t got = words[static_cast<size_t>(row * kW + col)];
      uint32_t old = before[static_cast<size_t>(row * kW + col)];
      if (inside) {
        ++painted;
        if (layout == PixelLayout::kPremultipliedArgb32) {
          ASSERT_EQ(got, 0xFF000000u | colour) << col << "," << row;
        } else {
          ASSERT_EQ(got & 0xFFFFFFu, colour) << col << "," << row;
        }
      } else {
        ASSERT_EQ(got, old) << col << "," << row;
      }
    }
  }
  EXPECT_GT(painted, 20);
  EXPECT_GT(checked, kW * kH - 40);
}

// The rotated-image case: an image of kW x kH pixels placed on the page by
// scale, rotation and translation, and a page rectangle to paint. The path
// is the rectangle mapped by the inverse placement into the unit square and
// scaled to pixels, as an image redaction builds it.
std::vector<Point> RedactionPolygon(double degrees) {
  AffineMatrix placement = AffineMatrix::Scale(120, 80)
                               .Then(AffineMatrix::Rotation(degrees * std::numbers::pi / 180))
                               .Then(AffineMatrix::Translation(300, 200));
  AffineMatrix inverse;
  EXPECT_TRUE(placement.Invert(&inverse));
  Path page;
  // A page rectangle over part of the image wherever it is turned to.
  Point centre = placement.Apply({0.45, 0.55});
  page.AddRect(centre.x - 31.3, centre.y - 17.7, 52.9, 41.1);
  Path pixels = page.Transformed(inverse.Then(AffineMatrix::Scale(kW, kH)));
  std::vector<Point> polygon;
  for (const raster::PathElement& e : pixels.Elements())
    if (e.kind != raster::PathElement::kClose) polygon.push_back(e.pts[0]);
  return polygon;
}

TEST(BitmapContextTest, RotatedRectanglesPaintExactlyThePixelCentresInside) {
  for (double degrees : {0.0, 30.0, 45.0, 90.0}) {
    for (PixelLayout layout : {PixelLayout::kPremultipliedArgb32, PixelLayout::kRgb24}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, alpha " << (layout == PixelLayout::kPremultipliedArgb32));
      CheckFill(RedactionPolygon(degrees), layout);
    }
  }
}

TEST(BitmapContextTest, SelfIntersectingPathsFillByTheNonzeroRule) {
  // A pentagram: its centre has winding number 2, which even-odd would leave empty.
  std::vector<Point> star;
  for (int k = 0; k < 5; ++k) {
    double angle = std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
    star.push_back({30.2 + 18.9 * std::cos(angle), 19.7 + 18.9 * std::sin(angle)});
  }
  CheckFill(star, PixelLayout::kPremultipliedArgb32);
  CheckFill(star, PixelLayout::kRgb24);
}

TEST(BitmapContextTest, TranslucentFillsBlendSourceOver) {
  std::vector<uint32_t> words(4 * 4, 0xFFFFFFFFu);  // opaque white
  auto context = BitmapContext::Create(reinterpret_cast<uint8_t*>(words.data()), 4, 4, 16,
                                       PixelLayout::kPremultipliedArgb32);
  ASSERT_NE(context, nullptr);
  Path path;
  path.AddRect(0, 0, 4, 4);
  context->SetFillColor(1, 0, 0, 0.5);
  ASSERT_TRUE(context->FillPath(path));
  uint32_t p = words[5];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 1);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
}

TEST(BitmapContextTest, UserSpaceStartsAtTheBottomLeft) {
  std::vector<uint32_t> words(8 * 6, 0);
  auto context = BitmapContext::Create(reinterpret_cast<uint8_t*>(words.data()), 8, 6, 32, PixelLayout::kRgb24);
  ASSERT_NE(context, nullptr);
  Path path;
  path.AddRect(0, 0, 1, 1);  // the bottom-left pixel
  context->SetFillColor(1, 1, 1, 1);
  ASSERT_TRUE(context->FillPath(path));
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i] & 0xFFFFFF, i == 5 * 8 ? 0xFFFFFFu : 0u) << i;
}

TEST(BitmapContextTest, FarAwayPointsAreClippedAndBadPathsRefused) {
  std::vector<uint32_t> words(kW * kH, 0);
  auto context =
      BitmapContext::Create(reinterpret_cast<uint8_t*>(words.data()), kW, kH, kW * 4, PixelLayout::kPremultipliedArgb32);
  ASSERT_NE(context, nullptr);
  Path huge;
  huge.AddRect(-1e12, -1e12, 1e12 + 10.3, 3e12);  // everything left of x = 10.3
  ASSERT_TRUE(context->FillPath(huge));
  for (int row = 0; row < kH; ++row)
    for (int col = 0; col < kW; ++col)
      ASSERT_EQ(words[static_cast<size_t>(row * kW + col)] != 0, col < 10) << col << "," << row;

  Path nan;
  nan.AddRect(0, 0, std::nan(""), 5);
  EXPECT_FALSE(context->FillPath(nan));
  Path far_curve;
  far_curve.MoveTo(0, 0);
  far_curve.CurveTo(1e9, 0, 0, 1e9, 5, 5);
  EXPECT_FALSE(context->FillPath(far_curve));

  // A circle from curves well inside the context fills its middle, not its corners.
  std::vector<uint32_t> fresh(kW * kH, 0);
  auto second =
      BitmapContext::Create(reinterpret_cast<uint8_t*>(fresh.data()), kW, kH, kW * 4, PixelLayout::kPremultipliedArgb32);
  Path circle;
  const double k = 0.5523, r = 15, cx = 30, cy = 20;
  circle.MoveTo(cx + r, cy);
  circle.CurveTo(cx + r, cy + k * r, cx + k * r, cy + r, cx, cy + r);
  circle.CurveTo(cx - k * r, cy + r, cx - r, cy + k * r, cx - r, cy);
  circle.CurveTo(cx - r, cy - k * r, cx - k * r, cy - r, cx, cy - r);
  circle.CurveTo(cx + k * r, cy - r, cx + r, cy - k * r, cx + r, cy);
  ASSERT_TRUE(second->FillPath(circle));
  EXPECT_EQ(fresh[20 * kW + 30], 0xFF000000u);  // opaque black by default
  EXPECT_EQ(fresh[7 * kW + 19], 0u);
}

TEST(BitmapContextTest, RefusesBadBuffers) {
  std::vector<uint32_t> words(16);
  auto* data = reinterpret_cast<uint8_t*>(words.data());
  EXPECT_EQ(BitmapContext::Create(nullptr, 4, 4, 16, PixelLayout::kRgb24), nullptr);
  EXPECT_EQ(BitmapContext::Create(data, 0, 4, 16, PixelLayout::kRgb24), nullptr);
  EXPECT_EQ(BitmapContext::Create(data, 4, 4, 12, PixelLayout::kRgb24), nullptr);
  EXPECT_EQ(BitmapContext::Create(data, 4, 4, 18, PixelLayout::kRgb24), nullptr);
  EXPECT_EQ(BitmapContext::Create(data, 40000, 1, 160000, PixelLayout::kRgb24), nullptr);
  EXPECT_NE(BitmapContext::Create(data, 4, 4, 16, PixelLayout::kRgb24), nullptr);
}

TEST(AffineMatrixTest, ComposesAndInverts) {
  AffineMatrix m = AffineMatrix::Scale(2, 3).Then(AffineMatrix::Rotation(std::numbers::pi / 2)).Then(
      AffineMatrix::Translation(10, 20));
  Point p = m.Apply({1, 1});
  EXPECT_NEAR(p.x, 10 - 3, 1e-12);
  EXPECT_NEAR(p.y, 20 + 2, 1e-12);
  AffineMatrix inverse;
  ASSERT_TRUE(m.Invert(&inverse));
  Point back = inverse.Apply(p);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  AffineMatrix untouched = AffineMatrix::Translation(5, 5);
  EXPECT_FALSE(AffineMatrix::Scale(0, 1).Invert(&untouched));
  EXPECT_FALSE((AffineMatrix{1, 2, 2, 4, 0, 0}).Invert(&untouched));
  EXPECT_FALSE((AffineMatrix{1e-300, 0, 0, 1e-300, 0, 0}).Invert(&untouched));
  EXPECT_EQ(untouched.tx, 5);
}

}  // namespace
