// vantrel ocr --region: the words of a rectangle of a scanned page
// recognised onto the page, on the scan as it is and on a copy turned a
// quarter (the rectangle given on the page as displayed), found by
// pdftotext in that rectangle and nowhere else, the page's look kept and
// the file clean for qpdf; and its usage errors and a rectangle too large
// to recognise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;
using vantrel::testing::ScratchDir;

// The words pdftotext finds in a top-down box of page 1.
std::string WordsIn(const std::string& path, double x, double y, double w, double h) {
  auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
  return RunTool({"pdftotext", "-f", "1", "-l", "1", "-x", n(x), "-y", n(y), "-W", n(w), "-H", n(h), path, "-"})
      .output;
}

int WordCount(const std::string& text) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\f' || c == '\t';
    if (!space && !inWord) ++count;
    inWord = !space;
  }
  return count;
}

struct RegionCase {
  const char* name;
  int rotate;              // the scan turned this much first (0: as it is)
  double x, y, w, h;       // the first paragraph on the displayed page
};

class HostRegion : public ::testing::TestWithParam<RegionCase> {};

// scan-ccitt-g4 shows lo-report page 1 at 1.5625 times its size: the first
// paragraph is the report's box (85, 118, 440, 154) with a margin, scaled.
TEST_P(HostRegion, TheRegionsWordsAreFoundThereAndNowhereElse) {
  if (!vantrel::testing::ToolAvailable("tesseract")) GTEST_SKIP() << "Tesseract is not installed";
  const RegionCase& c = GetParam();
  std::string input = CorpusPath("scan-ccitt-g4.pdf");
  if (c.rotate != 0) {
    const std::string turned = ScratchDir() + "/turned.pdf";
    auto turn = RunProgram({HostTool(), "pages", input, turned, "--rotate", "1:" + std::to_string(c.rotate)});
    ASSERT_EQ(turn.exitCode, 0) << turn.output;
    input = turned;
  }
  const std::string out = ScratchDir() + "/region.pdf";
  auto num = [](double v) { return std::to_string(v); };
  auto run = RunProgram({HostTool(), "ocr", input, out, "--region", "1:" + num(c.x) + "," + num(c.y) + "," + num(c.w) +
                                                                   "," + num(c.h)});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.standardOutput.find("(1 region recognised)"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(RunTool({"qpdf", "--check", out}).exitCode, 0);

  const std::string reference =
      RunTool({"pdftotext", "-f", "1", "-l", "1", "-x", "85", "-y", "118", "-W", "440", "-H", "154",
               CorpusPath("lo-report.pdf"), "-"})
          .output;
  const std::string inside = WordsIn(out, c.x, c.y, c.w, c.h);
  EXPECT_GE(vantrel::testing::WordRecall(reference, inside), 0.9) << inside;
  const std::string all = RunTool({"pdftotext", out, "-"}).output;
  EXPECT_EQ(WordCount(all), WordCount(inside)) << "words outside the region: " << all;
  auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(out, 1, 72),
                                               vantrel::testing::PdftoppmPage(input, 1, 72));
  EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;
}

INSTANTIATE_TEST_SUITE_P(Scan, HostRegion,
                         ::testing::Values(RegionCase{"upright", 0, 132.8, 184.4, 687.5, 240.6},
                                           // Turned: the paragraph runs down the page, its left
                                           // edge the user space's top.
                                           RegionCase{"turned", 90, 812.5, 132.8, 240.6, 687.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostRegion, BadRegionsAreUsageErrorsAndAHugeOneFails) {
  const std::string scan = CorpusPath("scan-ccitt-g4.pdf");
  const std::string out = ScratchDir() + "/bad-region.pdf";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"--region", "1:10,x"}, 2, "bad --region \"1:10,x\""},
      {{"--region", "0:1,1,5,5"}, 2, "bad --region"},
      {{"--region", "1:1,1,5,0"}, 2, "bad --region"},
      {{"--region", "2:1,1,5,5"}, 2, "--region 2:1,1,5,5 is on page 2, but"},
      {{"--region", "1:1,1,5,5", "--pages", "1"}, 2, "--region takes no --field, --pages or --dpi"},
      {{"--region"}, 2, "--region needs a value"},
      {{"--region", "1:0,0,1000000,1000000"}, 1, "cannot recognise --region 1:0,0,1000000,1000000"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HostTool(), "ocr", scan, out};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.standardError;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    EXPECT_NE(RunTool({"test", "-e", out}).exitCode, 0) << "nothing written: " << c.message;
  }
}

}  // namespace
