// The OCR-to-PDF processor with the real OCR engine: a page image of each
// scan made into a searchable PDF whose page is as large as the image at
// the processor's resolution and whose words pdftotext finds; and each
// step refused in the order it may not run.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "hostapi/ocr/ocr_pdf_processor.h"
#include "ocr/engine/ocr_init.h"
#include "ocr/engine/process_params.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The page size pdfinfo prints for page 1.
std::pair<double, double> PageSize(const std::string& path) {
  std::istringstream lines(RunToolUncached({"pdfinfo", path}).output);
  double w = 0, h = 0;
  for (std::string line; std::getline(lines, line);)
    if (std::sscanf(line.c_str(), "Page size: %lf x %lf", &w, &h) == 2) break;
  return {w, h};
}

class OcrPdfProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!init_.Engine()) GTEST_SKIP() << "no OCR engine";
    ASSERT_EQ(params_.Init(init_.Engine()), 0);
  }
  COCRInit init_;
  CProcessParams params_;
};

class OcrPdfProcessorScans : public OcrPdfProcessorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OcrPdfProcessorScans, AScanImageBecomesASearchablePageOfTheSameSize) {
  // The scan's page at 144 dpi as a PNG, recognised at 144 dpi.
  const std::string prefix = ScratchDir() + "/page";
  ASSERT_EQ(RunToolUncached({"pdftoppm", "-r", "144", "-png", "-singlefile", CorpusPath(GetParam()), prefix}).exitCode,
            0);
  const std::string image = prefix + ".png";
  const std::string out = ScratchDir() + "/processed.pdf";

  COcrPdfProcessor processor(init_.Engine(), &params_);
  ASSERT_TRUE(processor.Init());
  processor.set_dpi(144);
  ASSERT_TRUE(processor.AddImageFile(Wide(image)));
  ASSERT_TRUE(processor.Process());
  EXPECT_EQ(processor.GetDetectedRotation(), 0);
  ASSERT_TRUE(processor.ExportPDFFile(Wide(out)));
  processor.Close();

  auto source = PageSize(CorpusPath(GetParam()));
  auto made = PageSize(out);
  EXPECT_NEAR(made.first, source.first, 1.0);
  EXPECT_NEAR(made.second, source.second, 1.0);
  const std::string reference =
      vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  EXPECT_GE(vantrel::testing::WordRecall(reference, RunToolUncached({"pdftotext", out, "-"}).output), 0.9);
  auto check = RunToolUncached({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Corpus, OcrPdfProcessorScans,
                         ::testing::Values("scan-jpeg.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"));

TEST_F(OcrPdfProcessorTest, StepsOutOfOrderAndBadInputsAreRefused) {
  const std::string out = ScratchDir() + "/never.pdf";
  {
    COcrPdfProcessor processor(init_.Engine(), &params_);
    EXPECT_FALSE(processor.AddImageFile(L"/nonexistent.png")) << "before Init";
    EXPECT_FALSE(processor.Process());
    EXPECT_FALSE(processor.ExportPDFFile(Wide(out)));
    EXPECT_EQ(processor.GetDetectedRotation(), 0);
    processor.Close();  // nothing to close
    ASSERT_TRUE(processor.Init());
    EXPECT_FALSE(processor.AddImageFile(L"")) << "empty path";
    EXPECT_FALSE(processor.AddImageFile(Wide(ScratchDir() + "/missing.png")));
    // A file that is no image.
    const std::string text = ScratchDir() + "/text.png";
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(text, "not an image", 12));
    EXPECT_FALSE(processor.AddImageFile(Wide(text)));
    processor.Close();
    processor.Close();  // twice is harmless
  }
  COcrPdfProcessor noEngine(nullptr, &params_);
  EXPECT_FALSE(noEngine.Init());
  COcrPdfProcessor noParams(init_.Engine(), nullptr);
  EXPECT_FALSE(noParams.Init());
  std::FILE* exported = std::fopen(out.c_str(), "rb");
  EXPECT_EQ(exported, nullptr) << "nothing exported";
  if (exported) std::fclose(exported);
}

}  // namespace
