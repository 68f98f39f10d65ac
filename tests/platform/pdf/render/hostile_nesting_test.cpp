// Content nested in itself, or deeper than the nesting limit, through each
// kind of nested content the renderer walks: Type 3 glyphs showing other
// Type 3 glyphs, form XObjects, tiling pattern cells and soft-mask groups.
// The page renders, the refused nesting is skipped, and the content around
// it is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using parser_test::Stream;

// A 200 x 200 page with `resources` and `content`, then `objects` as 5, 6...
std::string Page(const std::string& resources, const std::string& content, const std::vector<std::string>& objects) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + resources + " /Contents 4 0 R >>",
      Stream("", content),
  };
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  return parser_test::BuildPdf(bodies).bytes;
}

std::string Type3Font(char code, int proc, const std::string& resources) {
  const std::string c = std::to_string(static_cast<int>(code));
  return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar " + c +
         " /LastChar " + c + " /Widths [1000] /Encoding << /Type /Encoding /Differences [" + c + " /g] >> " +
         "/CharProcs << /g " + std::to_string(proc) + " 0 R >> /Resources " + resources + " >>";
}

// Forms 5, 6, ... each drawing the next and a square at its level, `depth`
// of them.
std::vector<std::string> FormChain(int depth) {
  std::vector<std::string> forms;
  for (int i = 0; i < depth; ++i) {
    const std::string next = std::to_string(6 + i);
    const std::string resources = i + 1 < depth ? "<< /XObject << /X " + next + " 0 R >> >>" : "<< >>";
    forms.push_back(Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources " + resources,
                           "0 0 4 4 re f " + std::string(i + 1 < depth ? "1 0 0 1 1 1 cm /X Do" : "")));
  }
  return forms;
}

struct HostileCase {
  const char* name;
  std::string bytes;
};

std::vector<HostileCase> Cases() {
  // Every page also fills a marker square at 150 150 outside the nesting.
  const std::string marker = " 0 g 150 150 40 40 re f";
  return {
      // Glyph g of TA shows glyph h of TB, which shows glyph g of TA.
      {"type3_glyphs_in_a_cycle",
       Page("<< /Font << /TA 5 0 R >> >>", "BT /TA 50 Tf 20 20 Td (gg) Tj ET" + marker,
            {Type3Font('g', 6, "<< /Font << /TB 7 0 R >> >>"),
             Stream("", "1000 0 0 0 1000 1000 d1 0 0 300 300 re f BT /TB 600 Tf 300 300 Td (h) Tj ET"),
             Type3Font('h', 8, "<< /Font << /TA 5 0 R >> >>"),
             Stream("", "1000 0 0 0 1000 1000 d1 0 0 300 300 re f BT /TA 600 Tf 300 300 Td (g) Tj ET")})},
      {"form_drawing_itself",
       Page("<< /XObject << /X 5 0 R >> >>", "/X Do" + marker,
            {Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /X 5 0 R >> >>",
                    "0 0 20 20 re f 0.5 0 0 0.5 30 30 cm /X Do")})},
      {"forms_nested_past_the_limit", Page("<< /XObject << /X 5 0 R >> >>", "/X Do" + marker, FormChain(60))},
      {"pattern_cell_filled_with_itself",
       Page("<< /Pattern << /P 5 0 R >> >>", "/Pattern cs /P scn 0 0 120 120 re f" + marker,
            {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 "
                    "/Resources << /Pattern << /P 5 0 R >> >>",
                    "0 0 10 10 re f /Pattern cs /P scn 10 10 10 10 re f")})},
      {"soft_mask_group_masked_by_itself",
       Page("<< /ExtGState << /M 5 0 R >> >>", "q /M gs 0 g 0 0 120 120 re f Q" + marker,
            {"<< /Type /ExtGState /SMask << /S /Luminosity /G 6 0 R >> >>",
             Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceGray >> "
                    "/Resources << /ExtGState << /M 5 0 R >> >>",
                    "/M gs 1 g 0 0 200 200 re f")})},
  };
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileNesting : public ::testing::TestWithParam<HostileCase> {};

// Dark pixels of an image within a box given in 200 x 200 page units.
int DarkPixels(const rendertest::RgbImage& image, int left, int top, int right, int bottom) {
  int dark = 0;
  for (int y = top; y < bottom && y < image.height; ++y) {
    for (int x = left; x < right && x < image.width; ++x) {
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      if (p[0] < 128 && p[1] < 128 && p[2] < 128) ++dark;
    }
  }
  return dark;
}

TEST_P(HostileNesting, RendersTheContentAroundTheRefusedNesting) {
  const HostileCase& c = GetParam();
  auto opened = rendertest::OpenBytes(c.bytes);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  auto bitmap = rendertest::RenderPage(&page, 200, 200);
  ASSERT_NE(bitmap, nullptr);
  const rendertest::RgbImage image = rendertest::FromBitmap(*bitmap);
  // The marker at 150 150 (rows counted from the top).
  EXPECT_GT(DarkPixels(image, 152, 12, 188, 48), 36 * 36 * 9 / 10);
  // Content at the top level of the nesting is drawn too.
  EXPECT_GT(DarkPixels(image, 0, 120, 120, 200), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, HostileNesting, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Type 3 glyphs showing glyphs of another Type 3 font, in a cycle: the
// page renders, then the document goes with its fonts in either order.
TEST(HostileNesting, Type3CycleFileRendersAndCloses) {
  auto opened = rendertest::OpenFile(vantrel::testing::CorpusPath("pdfjs/ContentStreamCycleType3insideType3.pdf"));
  ASSERT_NE(opened->document, nullptr);
  {
    rendertest::ParsedPage page(opened->document, 0);
    int width = 0, height = 0;
    rendertest::PagePixelSize(page, 40, &width, &height);
    ASSERT_NE(rendertest::RenderPage(&page, width, height), nullptr);
  }
  opened.reset();
}

}  // namespace
