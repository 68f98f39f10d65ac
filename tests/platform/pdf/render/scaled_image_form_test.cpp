// Images drawn smaller than their pixels: the form scaled to the device is
// kept beside the decoded image for later draws at the same matrix, and
// draws the very pixels that drawing the image itself draws; edits are
// drawn with their new pixels, and the kept forms keep to their budget.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/render_limits.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

using parser_test::Stream;

constexpr int kImageWidth = 90;
constexpr int kImageHeight = 60;
constexpr int kPageSide = 100;

// Noisy RGB pixels with edges, as hexadecimal (each run of a colour
// differs from the one before, so any shifted or blurred sample shows).
std::string ImageHex(uint32_t seed) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  uint32_t state = seed;
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth * 3; ++x) {
      state = state * 1664525u + 1013904223u;
      const uint8_t value = (x / 3 + y) % 7 < 3 ? static_cast<uint8_t>(state >> 24) : static_cast<uint8_t>(x * 5 + y);
      hex += kDigits[value >> 4];
      hex += kDigits[value & 15];
    }
    hex += '\n';
  }
  return hex + ">";
}

// Pages 1 and 2 draw image 7 0 R with `matrix`, page 3 the same pixels as
// an inline image (never kept, so drawn from the image itself), each over
// a background of two colours, with `state` (an ExtGState or nothing)
// and `clip` (a path with W n, or nothing) first.
std::string ThreePages(const std::string& matrix, const std::string& state, const std::string& clip) {
  const std::string page =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im 7 0 R >> "
      "/ExtGState << /G << " + state + " >> >> >> /Contents 6 0 R >>";
  const std::string inlinePage =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /ExtGState << /G << " + state +
      " >> >> >> /Contents 8 0 R >>";
  const std::string back = "0.2 0.6 0.9 rg 0 0 100 50 re f 0.9 0.8 0.1 rg 0 50 100 50 re f /G gs " + clip + " ";
  const std::string hex = ImageHex(7);
  return parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
      page,
      page,
      inlinePage,
      Stream("", back + matrix + " cm /Im Do"),
      Stream("/Type /XObject /Subtype /Image /Width 90 /Height 60 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
             "/Filter /ASCIIHexDecode",
             hex),
      Stream("", back + matrix + " cm BI /W 90 /H 60 /CS /RGB /BPC 8 /F /AHx ID\n" + hex + "\nEI"),
  }).bytes;
}

std::vector<uint8_t> Pixels(const CPdfiumBitmap& bitmap) {
  std::vector<uint8_t> bytes;
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    const uint8_t* row = bitmap.GetScanline(y);
    bytes.insert(bytes.end(), row, row + bitmap.GetWidth() * 4);
  }
  return bytes;
}

std::vector<uint8_t> RenderPixels(rendertest::ParsedPage* page) {
  auto bitmap = rendertest::RenderPage(page, kPageSide, kPageSide);
  return bitmap ? Pixels(*bitmap) : std::vector<uint8_t>();
}

size_t DrawnFormBytes(CPdfiumDocument* document, const rendertest::ParsedPage& page) {
  const CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Find(document, page.GetDict());
  return cache ? cache->GetDrawnFormBytes() : 0;
}

TEST(ScaledImageFormTest, KeptFormsDrawThePixelsOfTheImageItself) {
  struct Case {
    const char* name;
    std::string matrix;
    std::string state;
    std::string clip;
    bool kept;
  };
  const Case cases[] = {
      {"a third of its size between pixels", "33.37 0 0 22.29 10.41 20.63", "", "", true},
      {"flipped both ways", "-33.37 0 0 -22.29 60.41 70.63", "", "", true},
      {"rotated", "28.9 16.7 -11.1 19.3 40.2 10.7", "", "", true},
      {"half alpha, multiplied", "33.37 0 0 22.29 10.41 20.63", "/ca 0.5 /BM /Multiply", "", true},
      {"inside a clip at whole points", "33.37 0 0 22.29 10.41 20.63", "", "5 5 90 90 re W n", true},
      {"cut by a clip", "33.37 0 0 22.29 10.41 20.63", "", "20.5 20.5 15.25 30 re W n", false},
      {"past the page's edge", "60 0 0 40 70.3 20.1", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto opened = rendertest::OpenBytes(ThreePages(c.matrix, c.state, c.clip));
    ASSERT_NE(opened->document, nullptr);
    rendertest::ParsedPage first(opened->document, 0);
    rendertest::ParsedPage second(opened->document, 1);
    rendertest::ParsedPage drawnItself(opened->document, 2);
    const std::vector<uint8_t> reference = RenderPixels(&drawnItself);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(RenderPixels(&first), reference);
    EXPECT_EQ(DrawnFormBytes(opened->document, first) > 0, c.kept);
    // The second page draws the kept form.
    EXPECT_EQ(RenderPixels(&second), reference);
    EXPECT_EQ(RenderPixels(&first), reference);
  }
}

TEST(ScaledImageFormTest, AnEditedImageIsNotDrawnFromItsOldForm) {
  auto opened = rendertest::OpenBytes(ThreePages("33.37 0 0 22.29 10.41 20.63", "", ""));
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage first(opened->document, 0);
  rendertest::ParsedPage second(opened->document, 1);
  const std::vector<uint8_t> before = RenderPixels(&first);
  ASSERT_GT(DrawnFormBytes(opened->document, first), 0u);
  CPdfiumStream* image = opened->document->GetOrParseIndirectObject(7)->AsStream();
  ASSERT_NE(image, nullptr);
  const std::string hex = ImageHex(99);
  image->SetData(std::vector<uint8_t>(hex.begin(), hex.end()), false);
  const std::vector<uint8_t> after = RenderPixels(&second);
  EXPECT_NE(after, before);
  EXPECT_EQ(RenderPixels(&first), after);
}

TEST(ScaledImageFormTest, KeptFormsKeepToTheirBudgetLeastRecentlyUsedFirst) {
  CPdfiumPageRenderCache cache;
  const size_t quarter = pdfium_render_limits::kMaxDrawnFormBytes / 4;
  auto form = [] { return std::make_shared<int>(0); };
  for (int i = 0; i < 4; ++i) cache.KeepDrawnForm("form" + std::to_string(i), form(), quarter);
  EXPECT_EQ(cache.GetDrawnFormBytes(), 4 * quarter);
  // The first is used again, so the second goes when a fifth arrives.
  EXPECT_NE(cache.FindDrawnForm("form0"), nullptr);
  cache.KeepDrawnForm("form4", form(), quarter);
  EXPECT_EQ(cache.GetDrawnFormBytes(), 4 * quarter);
  EXPECT_NE(cache.FindDrawnForm("form0"), nullptr);
  EXPECT_EQ(cache.FindDrawnForm("form1"), nullptr);
  EXPECT_NE(cache.FindDrawnForm("form4"), nullptr);
  // A form larger than the whole budget is not kept; one kept again under
  // its key replaces the old.
  cache.KeepDrawnForm("huge", form(), pdfium_render_limits::kMaxDrawnFormBytes + 1);
  EXPECT_EQ(cache.FindDrawnForm("huge"), nullptr);
  cache.KeepDrawnForm("form4", form(), 1);
  EXPECT_EQ(cache.GetDrawnFormBytes(), 3 * quarter + 1);
  // Entries are capped whatever their size.
  for (size_t i = 0; i < pdfium_render_limits::kMaxDrawnFormEntries + 10; ++i)
    cache.KeepDrawnForm("small" + std::to_string(i), form(), 1);
  EXPECT_EQ(cache.FindDrawnForm("small0"), nullptr);
  EXPECT_NE(cache.FindDrawnForm("small" + std::to_string(pdfium_render_limits::kMaxDrawnFormEntries + 9)), nullptr);
}

}  // namespace
