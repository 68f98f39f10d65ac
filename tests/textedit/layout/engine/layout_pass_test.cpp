// The layout pass: which images separate text, the ruling bands, the
// order of blocks, and a page the analysis cannot take.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/analysis/block_analyzer.h"
#include "textedit/layout/engine/layout_pass.h"
#include "textedit/layout/regions/image_separators.h"

namespace textedit {
namespace {

// The pairs sit on either side of the limits: 15 x 44 is refused and 15 x 45 kept, 29 x 29 refused
// and 30 x 30 kept. Area alone does not decide, since 29 x 29 covers more than 15 x 45. At the
// upper end a large image is refused only once both sides are long: 440 x 500 still passes on this
// page, 440 x 560 does not.
TEST(ImageSeparators, SizesThatSeparateText) {
  const float W = 612, H = 792;
  const struct {
    float w, h;
    bool kept;
  } cases[] = {
      {15, 44, false}, {15, 45, true}, {45, 15, true},   {30, 30, true},  {29, 29, false},
      {14, 400, false}, {310, 15, true}, {15, 400, true}, {440, 560, false}, {440, 500, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSeparatingImageSize(c.w, c.h, W, H), c.kept) << c.w << " x " << c.h;
  }
  // Comparisons with NaN are false, so a check that only rejects sizes below a minimum would let
  // this one through.
  EXPECT_FALSE(IsSeparatingImageSize(std::numeric_limits<float>::quiet_NaN(), 100, W, H));
}

// A page drawing a 1 x 1 image through `content`; /Im1 opaque, /Im2 a
// stencil mask, /Fm1 a form drawing /Im1 at 20 x 20.
std::unique_ptr<model_test::LoadedPage> ImagePage(const std::string& content) {
  // The object numbers must follow the order of `extra` below: 5 is the opaque image, 6 the mask,
  // 7 the form.
  const std::string resources =
      "<< /XObject << /Im1 5 0 R /Im2 6 0 R /Fm1 7 0 R >> >>";
  const std::vector<std::string> extra = {
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8"
      " /Length 1 >>\nstream\n\x80\nendstream",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true /Length 1 >>\nstream\n\x80\nendstream",
      "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /Im1 5 0 R >> >> /Length 25 >>"
      "\nstream\nq 20 0 0 20 0 0 cm /Im1 Do Q\nendstream"};
  return model_test::LoadPage(model_test::OnePagePdf(content, resources, extra));
}

TEST(ImageSeparators, ImagesOfThePageAndItsFormsWithTheirKinds) {
  // Five draws, three results: 15 x 44 is too small and 700 x 900 too large, so the mask moves up
  // to index 1 and the form's image to index 2.
  auto loaded = ImagePage(
      "q 100 0 0 50 10 10 cm /Im1 Do Q q 15 0 0 44 200 10 cm /Im1 Do Q q 40 0 0 40 300 10 cm /Im2 Do Q"
      " q 2 0 0 2 300 300 cm /Fm1 Do Q q 700 0 0 900 -10 -10 cm /Im1 Do Q");
  CPdfiumPage* page = loaded->Platform();
  ASSERT_TRUE(page);
  std::vector<CImageSeparator> found;
  CollectImageRects(page, CPdfiumMatrix(), &found, page->GetBBox());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NEAR(found[0].rect.left, 10, 0.01);
  // PDF's y axis points up, so the top is the larger value: 10 + 50 = 60.
  EXPECT_NEAR(found[0].rect.top, 60, 0.01);
  EXPECT_EQ(found[0].kind, kOpaqueImageSeparator);
  EXPECT_EQ(found[1].kind, kMaskedImageSeparator);
  // The form's image, through the form's matrix and the page's.
  EXPECT_NEAR(found[2].rect.left, 300, 0.01);
  // The form draws at 20 wide and the page doubles it: 300 + 2 * 20 = 340. The form's 1 x 1 /BBox
  // does not cut the rectangle down.
  EXPECT_NEAR(found[2].rect.right, 340, 0.01);
  EXPECT_EQ(found[2].kind, kOpaqueImageSeparator);
}

// A turn by 90 degrees either way counts, with or without a translation; the identity and a 45
// degree turn do not.
TEST(LayoutPass, QuarterTurns) {
  EXPECT_FALSE(IsQuarterTurn(CPdfiumMatrix()));
  EXPECT_TRUE(IsQuarterTurn(CPdfiumMatrix(0, 1, -1, 0, 0, 0)));
  EXPECT_TRUE(IsQuarterTurn(CPdfiumMatrix(0, -1, 1, 0, 5, 5)));
  EXPECT_FALSE(IsQuarterTurn(CPdfiumMatrix(0.7071f, 0.7071f, -0.7071f, 0.7071f, 0, 0)));
}

TEST(LayoutPass, APageWithoutTextKeepsItsAnalyser) {
  auto loaded = model_test::LoadPage(model_test::OnePagePdf("0 0 m 100 100 l S"));
  auto model = CTextEditPage::Create(loaded->document.get(), loaded->Platform(), 1);
  // The page holds only a stroked line, yet the build still reports 1.
  EXPECT_EQ(model->Build({}), 1);
  EXPECT_TRUE(model->GetDirections().empty());
  CLayoutPass* pass = model->GetLayoutPass();
  ASSERT_NE(pass, nullptr);
  // Held across the run so that the comparison below is of the same analyser, not just of an equal
  // mode.
  const auto before = pass->GetAnalyzer();
  pass->Run();
  EXPECT_EQ(pass->GetAnalyzer(), before);
  EXPECT_EQ(before->GetMode(), 0);
}

TEST(LayoutPass, TheVariantFollowsTheBuildMode) {
  auto loaded = model_test::LoadPage(model_test::OnePagePdf("0 0 m 100 100 l S"));
  for (uint32_t mode : {0u, 1u, 2u, 3u}) {
    auto model = CTextEditPage::Create(loaded->document.get(), loaded->Platform(), mode);
    // Made directly, without a build, so the mode seen is the one the factory chose: build mode 2
    // gives 1, the others 0.
    const auto pass = MakeLayoutPass(model.get());
    EXPECT_EQ(pass->GetAnalyzer()->GetMode(), mode == 2 ? 1 : 0) << mode;
  }
}

TEST(LayoutPass, BlocksFollowTheDrawingOrderOfTheirText) {
  // The lower paragraph is drawn first; far apart, each is a block.
  auto loaded = model_test::LoadPage(model_test::OnePagePdf(
      "BT /F1 12 Tf 72 200 Td (Drawn first, lowest on the page.) Tj ET"
      " BT /F1 12 Tf 72 700 Td (Drawn second, at the top.) Tj ET",
      model_test::kHelveticaResources));
  auto model = CTextEditPage::Create(loaded->document.get(), loaded->Platform(), 1);
  model->Build({});
  const auto paragraphs = textedit_test::ModelParagraphs(*model);
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0], L"Drawn first, lowest on the page.");
  EXPECT_EQ(paragraphs[1], L"Drawn second, at the top.");
  // Both texts run the same way, so they share one direction and their order shows in its block
  // list.
  ASSERT_EQ(model->GetDirections().size(), 1u);
  const auto& blocks = model->GetDirections()[0]->blocks;
  ASSERT_EQ(blocks.size(), 2u);
  // Equal averages pass too; only a reversed order fails.
  EXPECT_LE(AverageElementValue(blocks[0].get()), AverageElementValue(blocks[1].get()));
  // The pass has a fresh analyser in the normal mode again.
  EXPECT_EQ(model->GetLayoutPass()->GetAnalyzer()->GetMode(), 0);
}

}  // namespace
}  // namespace textedit
