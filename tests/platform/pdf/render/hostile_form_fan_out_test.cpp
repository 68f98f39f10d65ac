// Nested content that the renderer draws many times over, past what the
// page's parse holds: a Type 3 glyph drawing a fan-out of forms, shown
// again and again; pattern cells filled with patterns several times, each
// fill drawing nine cell copies; Type 3 glyphs showing two glyphs of the next font, level after
// level; many objects masked by a fan-out group; many annotations showing
// a fan-out. The render stops counting at its limits, and the content
// around is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/pdf/render/render_limits.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

using parser_test::Stream;
using parser_test::Repeat;

// A 100 x 100 page with `resources`, `content` and a marker square at
// 70 70, then `objects` as 5, 6...; `annots` is the page's Annots array.
std::string Page(const std::string& resources, const std::string& content, const std::vector<std::string>& objects,
                 const std::string& annots = "[]") {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources + " /Contents 4 0 R /Annots " +
          annots + " >>",
      Stream("", content + " 0 g 70 70 25 25 re f"),
  };
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  return parser_test::BuildPdf(bodies).bytes;
}

// `levels` forms numbered from `first`, each drawing the next one twice,
// the last filling `square`.
std::vector<std::string> DoublingChain(int levels, int first, const std::string& square = "0 0 1 1 re f") {
  std::vector<std::string> forms;
  for (int i = 0; i < levels; ++i) {
    const bool last = i + 1 == levels;
    const std::string resources = last ? "<< >>" : "<< /XObject << /X " + std::to_string(first + i + 1) + " 0 R >> >>";
    forms.push_back(Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources " + resources,
                           last ? square : "/X Do /X Do"));
  }
  return forms;
}

std::string Type3Font(int proc, const std::string& resources) {
  return "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 103 "
         "/LastChar 103 /Widths [1000] /Encoding << /Type /Encoding /Differences [103 /g] >> /CharProcs << /g " +
         std::to_string(proc) + " 0 R >> /Resources " + resources + " >>";
}

// The page rendered at 100 x 100 pixels with its annotations, and what
// the render spent.
struct Rendered {
  rendertest::RgbImage image;
  CPdfiumRenderBudget budget;
  size_t appearanceForms = 0;  // form objects in the appearances' forms
};

size_t FormsWithin(const CPdfiumPageObjects& list) {
  size_t forms = 0;
  for (auto pos = list.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumFormObject* form = CPdfiumPageObjects::GetObjectAt(pos)->AsForm();
    if (form && form->GetForm()) forms += 1 + FormsWithin(*form->GetForm());
  }
  return forms;
}

Rendered Render(const std::string& bytes) {
  Rendered out;
  auto opened = rendertest::OpenBytes(bytes);
  EXPECT_NE(opened->document, nullptr);
  if (!opened->document) return out;
  rendertest::ParsedPage page(opened->document, 0);
  auto bitmap = CPdfiumBitmap::Create(100, 100, 0x020);
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  EXPECT_TRUE(device.AttachBitmap(bitmap.get()));
  CPdfiumRenderContext context(&page);
  const CPdfiumMatrix matrix = page.DisplayMatrix(100, 100);
  context.AppendLayer(&page, matrix);
  CPdfiumAnnotDisplay display(opened->document, page.GetDict());
  display.DisplayAnnots(&page, &context, false, matrix, 3);
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();
  out.image = rendertest::FromBitmap(*bitmap);
  out.budget = *context.GetBudget();
  const CPdfiumArray* annots = page.GetDict()->GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    CPdfiumMatrix fitting;
    if (CPdfiumForm* form = display.GetAppearanceForm(annots->GetDictAt(i), &fitting)) {
      out.appearanceForms += FormsWithin(*form);
    }
  }
  return out;
}

// Whether the marker square at 70 70 (rows 5 to 30 from the top) is drawn.
bool MarkerDrawn(const rendertest::RgbImage& image) {
  int dark = 0;
  for (int y = 8; y < 28; ++y) {
    for (int x = 72; x < 92; ++x) {
      if (image.rgb[(static_cast<size_t>(y) * image.width + x) * 3] < 128) ++dark;
    }
  }
  return dark > 20 * 20 * 9 / 10;
}

struct FanOutCase {
  const char* name;
  std::string bytes;
  size_t CPdfiumRenderBudget::*counter;
  size_t limit;
};

std::vector<FanOutCase> Cases() {
  std::vector<FanOutCase> cases;
  {
    // Glyph g draws a chain doubling 17 times; the parse keeps 2^16
    // drawings of it, and the page shows the glyph twice.
    std::vector<std::string> objects = {Type3Font(6, "<< /XObject << /X 7 0 R >> >>"),
                                        Stream("", "1000 0 0 0 1000 1000 d1 /X Do")};
    for (const std::string& form : DoublingChain(17, 7)) objects.push_back(form);
    cases.push_back({"fan_out_glyph_shown_twice",
                     Page("<< /Font << /T 5 0 R >> >>", "BT /T 50 Tf 10 10 Td (gg) Tj ET", objects),
                     &CPdfiumRenderBudget::formDraws, pdfium_render_limits::kMaxRenderFormDraws});
  }
  {
    // Ten patterns, each cell filling four squares with the next one, every
    // fill drawing nine cell copies: 36^10 cell copies.
    std::vector<std::string> objects;
    for (int i = 0; i < 10; ++i) {
      const bool last = i == 9;
      const std::string resources = last ? "<< >>" : "<< /Pattern << /P " + std::to_string(6 + i) + " 0 R >> >>";
      objects.push_back(Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                               "/Resources " + resources,
                               last ? "0 0 4 4 re f"
                                    : "/Pattern cs /P scn 0 0 4 4 re f 5 0 4 4 re f 0 5 4 4 re f 5 5 4 4 re f"));
    }
    cases.push_back({"pattern_cells_filled_with_patterns",
                     Page("<< /Pattern << /P 5 0 R >> >>", "/Pattern cs /P scn 0 0 50 50 re f", objects),
                     &CPdfiumRenderBudget::formDraws, pdfium_render_limits::kMaxRenderFormDraws});
  }
  {
    // Glyph g of each font shows gg of the next one, 21 fonts deep: 2^21
    // glyph drawings.
    std::vector<std::string> objects;
    for (int i = 0; i < 21; ++i) {
      const bool last = i == 20;
      const int font = 5 + 2 * i;
      objects.push_back(Type3Font(font + 1, last ? "<< >>" : "<< /Font << /T " + std::to_string(font + 2) + " 0 R >> >>"));
      objects.push_back(Stream("", last ? "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"
                                        : "1000 0 0 0 1000 1000 d1 BT /T 500 Tf 0 0 Td (gg) Tj ET"));
    }
    cases.push_back({"type3_glyphs_doubling_font_after_font",
                     Page("<< /Font << /T 5 0 R >> >>", "BT /T 50 Tf 10 10 Td (g) Tj ET", objects),
                     &CPdfiumRenderBudget::glyphDraws, pdfium_render_limits::kMaxRenderGlyphDraws});
  }
  return cases;
}

void PrintTo(const FanOutCase& c, std::ostream* out) { *out << c.name; }

class HostileFormFanOut : public ::testing::TestWithParam<FanOutCase> {};

TEST_P(HostileFormFanOut, RenderStopsAtItsLimitAndDrawsTheRest) {
  const FanOutCase& c = GetParam();
  const Rendered r = Render(c.bytes);
  EXPECT_EQ(r.budget.*c.counter, c.limit);
  EXPECT_TRUE(r.budget.exhausted);
  EXPECT_TRUE(MarkerDrawn(r.image));
}

INSTANTIATE_TEST_SUITE_P(Pages, HostileFormFanOut, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FanOutCase>& info) { return std::string(info.param.name); });

TEST(HostileFormFanOutMasks, ObjectsMaskedByAFanOutGroupShareOneParse) {
  // 300 squares, each masked by a group drawing a chain doubling 14 times
  // (2^14 - 1 drawings) of squares off the page, which are never drawn:
  // the groups' parses share the render's budget all the same.
  std::vector<std::string> objects = {
      "<< /Type /ExtGState /SMask << /S /Alpha /G 6 0 R >> >>",
      Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency >> "
             "/Resources << /XObject << /X 7 0 R >> >>",
             "/X Do")};
  for (const std::string& form : DoublingChain(14, 7, "500 500 1 1 re f")) objects.push_back(form);
  const Rendered r =
      Render(Page("<< /ExtGState << /M 5 0 R >> >>", Repeat("q /M gs 0 0 1 1 re f Q ", 300), objects));
  EXPECT_EQ(r.budget.parse.formDraws, pdfium_page_limits::kMaxPageFormDraws);
  EXPECT_LT(r.budget.formDraws, pdfium_render_limits::kMaxRenderFormDraws);
  EXPECT_TRUE(MarkerDrawn(r.image));
}

TEST(HostileFormFanOutMasks, AnnotationsShowingAFanOutShareOneParse) {
  // 300 annotations, each with an appearance of its own drawing a chain
  // doubling 14 times: the page's appearances share one parse budget.
  std::vector<std::string> objects = DoublingChain(14, 5);
  std::string annots = "[";
  for (int i = 0; i < 300; ++i) {
    const int annot = 19 + 2 * i;
    objects.push_back("<< /Type /Annot /Subtype /Square /Rect [0 0 50 50] /AP << /N " + std::to_string(annot + 1) +
                      " 0 R >> >>");
    objects.push_back(Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X 5 0 R >> >>",
                             "/X Do"));
    annots += " " + std::to_string(annot) + " 0 R";
  }
  annots += " ]";
  const Rendered r = Render(Page("<< >>", "", objects, annots));
  EXPECT_EQ(r.appearanceForms, pdfium_page_limits::kMaxPageFormDraws);
  EXPECT_LE(r.budget.formDraws, pdfium_render_limits::kMaxRenderFormDraws);
  EXPECT_TRUE(MarkerDrawn(r.image));
}

}  // namespace
