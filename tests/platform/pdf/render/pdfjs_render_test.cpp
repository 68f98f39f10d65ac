// Files from the pdf.js test suite whose first page came out unlike
// pdftoppm's and mutool's: each against pdftoppm's image of the same page.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/test_paths.h"

namespace {

struct PdfjsCase {
  const char* name;
  const char* file;
  int dpi = 72;
};

void PrintTo(const PdfjsCase& c, std::ostream* out) { *out << c.name; }

class PdfjsRender : public ::testing::TestWithParam<PdfjsCase> {};

TEST_P(PdfjsRender, MatchesPdftoppm) {
  const PdfjsCase& c = GetParam();
  const std::string path = vantrel::testing::CorpusPath(std::string("pdfjs/") + c.file);
  auto opened = rendertest::OpenFile(path);
  ASSERT_NE(opened->document, nullptr);
  rendertest::ParsedPage page(opened->document, 0);
  const rendertest::RgbImage theirs = rendertest::PdftoppmPage(path, 1, c.dpi);
  ASSERT_GT(theirs.width, 0);
  auto bitmap = rendertest::RenderPage(&page, theirs.width, theirs.height);
  ASSERT_NE(bitmap, nullptr);
  rendertest::ExpectMatchesReference(rendertest::FromBitmap(*bitmap), theirs, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PdfjsRender,
    ::testing::Values(
        // A CIDFontType0 whose OpenType program is keyed by glyph names,
        // reached through CIDToGIDMap.
        PdfjsCase{"cff_through_cid_to_gid_map", "issue7901.pdf"},
        // Hairlines stroked with a tiling pattern: the cell repeats
        // through the stroke's mask, not over the whole clip box.
        PdfjsCase{"pattern_stroke_through_mask_clip", "scorecard_reduced.pdf"},
        // A 1 x 1 image mask scaled to 0.48 points high, a fifth of a pixel
        // at 30 dpi: still a visible line.
        PdfjsCase{"image_thinner_than_a_pixel", "issue4436r.pdf", 30},
        PdfjsCase{"tiling_steps_far_past_the_page", "tiling-pattern-large-steps.pdf"}),
    [](const ::testing::TestParamInfo<PdfjsCase>& info) { return std::string(info.param.name); });

}  // namespace
