// Generated appearances against qpdf's: rl-form.pdf gets new values in
// every text and choice field; one copy is saved with our regenerated
// appearances, the other with NeedAppearances for qpdf
// --generate-appearances. pdftoppm renders both, and the pages must agree
// within the renderer tolerance (each pixel's difference is its smallest
// over the 3x3 neighbourhood; 95% of the pixels within 40 levels, a mean
// difference of at most 8).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// A binary PPM (P6, maxval 255); empty when it is none.
Image ReadPpm(const std::vector<uint8_t>& bytes) {
  Image image;
  std::string text(bytes.begin(), bytes.end());
  std::istringstream in(text);
  std::string magic;
  int maxval = 0;
  if (!(in >> magic >> image.width >> image.height >> maxval) || magic != "P6" || maxval != 255) return Image();
  in.get();
  size_t size = static_cast<size_t>(image.width) * image.height * 3;
  size_t offset = static_cast<size_t>(in.tellg());
  if (bytes.size() < offset + size) return Image();
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return image;
}

Image RenderWithPdftoppm(const std::string& pdf) {
  const std::string prefix = vantrel::testing::ScratchDir() + "/page";
  vantrel::testing::ToolResult result =
      vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
  EXPECT_EQ(result.exitCode, 0) << pdf;
  return ReadPpm(vantrel::testing::ReadFileBytes(prefix + ".ppm"));
}

// The share of pixels within `threshold` and the mean difference.
std::pair<double, double> Compare(const Image& a, const Image& b, int threshold) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return {0, 255};
  size_t within = 0;
  double total = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      int best = 255;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
          int worst = 0;
          for (int c = 0; c < 3; ++c) {
            int va = a.rgb[(static_cast<size_t>(y) * a.width + x) * 3 + c];
            int vb = b.rgb[(static_cast<size_t>(ny) * b.width + nx) * 3 + c];
            worst = std::max(worst, std::abs(va - vb));
          }
          best = std::min(best, worst);
        }
      }
      if (best <= threshold) ++within;
      total += best;
    }
  }
  double pixels = static_cast<double>(a.width) * a.height;
  return {within / pixels, total / pixels};
}

// Gives every text and choice field of the form a new value.
void FillForm(CPdfiumInterForm* form) {
  for (size_t i = 0; i < form->CountFields(); ++i) {
    CPdfiumFormField* field = form->GetField(i);
    switch (field->GetType()) {
      case PdfiumFieldType::kText:
        field->SetValue(field->GetFieldFlags() & pdfium_field_flags::kMultiline
                            ? L"A longer comment that runs over more than one line of the box."
                            : L"Filled " + field->GetFullName());
        break;
      case PdfiumFieldType::kComboBox:
        field->SetItemSelection(1, true);
        break;
      case PdfiumFieldType::kListBox:
        field->SetItemSelection(2, true);
        break;
      default:
        break;
    }
  }
}

TEST(AppearanceRender, FilledCorpusFormRendersLikeQpdfsAppearances) {
  auto ours = form_test::LoadCorpus("rl-form.pdf");
  {
    CPdfiumInterForm form(ours.doc(), true);
    FillForm(&form);
  }
  const std::string oursPath = creator_test::WriteScratch("ours.pdf", creator_test::Save(ours.doc(), 0));

  auto reference = form_test::LoadCorpus("rl-form.pdf");
  {
    CPdfiumInterForm form(reference.doc(), false);
    FillForm(&form);
    form.GetFormDict()->SetNewFor<CPdfiumBoolean>("NeedAppearances", true);
  }
  const std::string inputPath = creator_test::WriteScratch("input.pdf", creator_test::Save(reference.doc(), 0));
  const std::string qpdfPath = vantrel::testing::ScratchDir() + "/qpdf.pdf";
  vantrel::testing::ToolResult generated =
      vantrel::testing::RunToolUncached({"qpdf", "--generate-appearances", inputPath, qpdfPath});
  ASSERT_TRUE(generated.exitCode == 0 || generated.exitCode == 3) << generated.output;

  Image ourImage = RenderWithPdftoppm(oursPath);
  Image qpdfImage = RenderWithPdftoppm(qpdfPath);
  ASSERT_FALSE(ourImage.rgb.empty());
  ASSERT_FALSE(qpdfImage.rgb.empty());
  auto [within, mean] = Compare(ourImage, qpdfImage, 40);
  RecordProperty("within", std::to_string(within));
  RecordProperty("mean", std::to_string(mean));
  EXPECT_GE(within, 0.95);
  EXPECT_LE(mean, 8.0);
  // The original appearances differ from the filled ones: the comparison
  // sees the field text.
  Image original = RenderWithPdftoppm(vantrel::testing::CorpusPath("rl-form.pdf"));
  auto [originalWithin, originalMean] = Compare(original, qpdfImage, 0);
  EXPECT_LT(originalWithin, 1.0);
  (void)originalMean;
}

}  // namespace
