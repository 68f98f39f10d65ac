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

// Resampling scans to 72 ppi never gives a larger file: where the new
// data is not smaller the image stays as it was.
TEST(HostFinish, OptimizeImagesNeverGrowsAScan) {
  for (const char* name : {"scan-jpx.pdf", "scan-jpeg.pdf", "scan-ccitt-g4.pdf"}) {
    const std::string out = Scratch(std::string("72-") + name);
    const auto run = RunProgram({HostTool(), "optimize", CorpusPath(name), out, "--images", "72"});
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.output;
    EXPECT_LE(vantrel::testing::ReadFileBytes(out).size(), vantrel::testing::ReadFileBytes(CorpusPath(name)).size())
        << name;
  }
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

// Images above the resolution asked for are stored resampled where that
// makes them smaller: the JPEG scan shown at 96 ppi comes out at 72. The
// small Flate pictures of rl-images would grow when resampled (their
// gradients compress worse at fewer pixels), so they keep their pixels,
// as does an image that one use shows at the target.
TEST(HostFinish, OptimizeImagesResamplesWhatPdfimagesLists) {
  const std::string scan = Scratch("scan-72.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "optimize", CorpusPath("scan-jpeg.pdf"), scan, "--images", "72"}).exitCode, 0);
  const std::vector<ListedImage> scanBefore = ListImages(CorpusPath("scan-jpeg.pdf"));
  const std::vector<ListedImage> scanAfter = ListImages(scan);
  ASSERT_EQ(scanAfter.size(), 1u);
  ASSERT_EQ(scanBefore.size(), 1u);
  EXPECT_EQ(scanBefore[0].ppi, 96);
  EXPECT_EQ(scanAfter[0].ppi, 72);
  EXPECT_LT(scanAfter[0].width, scanBefore[0].width);

  const std::string out = Scratch("images-72.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out, "--images", "72"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("96 ppi before, 96 after"), std::string::npos) << run.output;
  const std::vector<ListedImage> before = ListImages(CorpusPath("rl-images.pdf"));
  const std::vector<ListedImage> after = ListImages(out);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].width, before[i].width) << "image object " << after[i].object;
  }
  EXPECT_LE(vantrel::testing::ReadFileBytes(out).size(), vantrel::testing::ReadFileBytes(CorpusPath("rl-images.pdf")).size());
  for (const std::string& file : {scan, out}) {
    const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", file});
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  }
}

TEST(HostFinish, UsageErrorsAreExplained) {
  const std::string in = CorpusPath("mu-annots.pdf");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"flatten", in}, "flatten needs INPUT and OUTPUT"},
      {{"flatten", in, Scratch("x.pdf"), "--mode", "paper"}, "unknown --mode \"paper\""},
      {{"flatten", in, Scratch("x.pdf"), "--mode"}, "--mode needs a value"},
      {{"optimize", in, Scratch("x.pdf"), "--images", "0"}, "bad --images resolution"},
      {{"optimize", in, Scratch("x.pdf"), "--fast"}, "unknown optimize option"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
