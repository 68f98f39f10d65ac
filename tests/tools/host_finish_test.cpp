// `vantrel flatten` and `vantrel optimize` on real files against qpdf: no
// annotation left after flattening, a clean check and no unused object
// after optimising, and the usage errors of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

TEST(HostFinish, FlattenLeavesNoAnnotationForQpdf) {
  const std::string out = Scratch("mu-flat.pdf");
  const auto run = RunProgram({HostTool(), "flatten", CorpusPath("mu-annots.pdf"), out, "--mode", "print"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
  EXPECT_EQ(json.find("\"/Type\": \"/Annot\""), std::string::npos);
  EXPECT_NE(json.find("\"pages\""), std::string::npos);
}

TEST(HostFinish, OptimizeChecksCleanWithNothingUnused) {
  const std::string out = Scratch("images-opt.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("median image resolution 96 ppi"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  const auto again = RunProgram({HostTool(), "optimize", out, Scratch("again.pdf"), "--unused"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("removed 0 unused objects"), std::string::npos) << again.output;
}

// Each image as pdfimages lists it: {object number, width, x-ppi}.
struct ListedImage {
  int object;
  int width;
  int ppi;
};

std::vector<ListedImage> ListImages(const std::string& path) {
  std::istringstream lines(vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output);
  std::vector<ListedImage> images;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> cells;
    for (std::string cell; fields >> cell;) cells.push_back(cell);
    if (cells.size() < 14 || cells[2] != "image") continue;
    images.push_back({std::stoi(cells[10]), std::stoi(cells[3]), std::stoi(cells[12])});
  }
  return images;
}

// Images above the resolution asked for are stored resampled whatever
// their encoding (JPEG, ASCII85 over Flate); an image that one use shows
// at the target keeps its pixels for its sharper use.
TEST(HostFinish, OptimizeImagesResamplesWhatPdfimagesLists) {
  const std::string out = Scratch("images-72.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out, "--images", "72"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("96 ppi before, 72 after"), std::string::npos) << run.output;
  const std::vector<ListedImage> before = ListImages(CorpusPath("rl-images.pdf"));
  const std::vector<ListedImage> after = ListImages(out);
  ASSERT_EQ(after.size(), before.size());
  std::vector<int> ppi;
  for (size_t i = 0; i < after.size(); ++i) {
    ppi.push_back(after[i].ppi);
    if (before[i].ppi == 96 || before[i].ppi == 144) {
      EXPECT_EQ(after[i].ppi, 72) << "image object " << after[i].object;
      EXPECT_LT(after[i].width, before[i].width);
    } else {
      EXPECT_EQ(after[i].width, before[i].width) << "image object " << after[i].object;
    }
  }
  std::sort(ppi.begin(), ppi.end());
  EXPECT_EQ(ppi[(ppi.size() - 1) / 2], 72);
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
}

TEST(HostFinish, UsageErrorsAreExplained) {
  const std::string in = CorpusPath("mu-annots.pdf");
  vantrel::testing::ExpectUsageErrors({
      {{"flatten", in}, "flatten needs INPUT and OUTPUT"},
      {{"flatten", in, Scratch("x.pdf"), "--mode", "paper"}, "unknown --mode \"paper\""},
      {{"flatten", in, Scratch("x.pdf"), "--mode"}, "--mode needs a value"},
      {{"optimize", in, Scratch("x.pdf"), "--images", "0"}, "bad --images resolution"},
      {{"optimize", in, Scratch("x.pdf"), "--fast"}, "unknown optimize option"},
  });
}

}  // namespace
