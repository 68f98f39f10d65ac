// `vantrel edit-objects` on rl-graphics and rl-images, read back with
// pdftoppm and the host's own objects listing, and its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

constexpr float kPageHeight = 841.89f;

// The largest channel of pdftoppm's colour at page point (x, y).
int Darkness(const std::string& path, float x, float y) {
  const vantrel::testing::RgbImage image = vantrel::testing::PdftoppmPage(path, 1, 72);
  const int px = static_cast<int>(x), py = static_cast<int>(kPageHeight - y);
  if (px < 0 || py < 0 || px >= image.width || py >= image.height) return -1;
  const size_t at = (static_cast<size_t>(py) * image.width + px) * 3;
  return 255 - std::min({image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Object 12 of rl-graphics is the grey rectangle (199.5..300.5 x
// 99.5..150.5), drawn last.
TEST(HostEditObjects, RemoveRotateAlphaAndRestack) {
  const std::string input = CorpusPath("rl-graphics.pdf");
  const std::string folder = ScratchDir();
  const struct {
    std::vector<std::string> edit;
    float x, y;
    bool inked;
  } cases[] = {
      {{"--remove", "12"}, 250, 125, false},
      {{"--rotate", "12", "90"}, 250, 165, true},
      {{"--rotate", "12", "90"}, 210, 125, false},
      {{"--alpha", "12", "0.2"}, 250, 125, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string out = folder + "/edit-" + std::to_string(n++) + ".pdf";
    std::vector<std::string> argv = {HostTool(), "edit-objects", input, out, "--page", "1"};
    argv.insert(argv.end(), c.edit.begin(), c.edit.end());
    const auto run = RunProgram(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
    const int dark = Darkness(out, c.x, c.y);
    if (c.inked) {
      EXPECT_GT(dark, 120) << c.edit[0];
    } else {
      EXPECT_LT(dark, 120) << c.edit[0];
    }
  }
  // --back draws the grey rectangle first: the listing shows it first.
  const std::string back = folder + "/back.pdf";
  ASSERT_EQ(RunProgram({HostTool(), "edit-objects", input, back, "--page", "1", "--back", "12"}).exitCode, 0);
  const std::vector<std::string> listed = Lines(RunProgram({HostTool(), "objects", back}).standardOutput);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0].rfind("1 path 199.50 99.50 300.50 150.50", 0), 0u) << listed[0];
}

TEST(HostEditObjects, Refusals) {
  const std::string images = CorpusPath("rl-images.pdf");
  const std::string out = ScratchDir() + "/refused.pdf";
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{images, out, "--page", "1", "--remove", "1"}, "is text of a text block"},
      {{images, out, "--page", "1", "--remove", "99"}, "has no object 99"},
      {{images, out, "--page", "2", "--front", "1"}, "past the end"},
      {{images, out, "--page", "1"}, "needs --page N and one of"},
      {{images, out, "--page", "1", "--remove", "1", "--front", "2"}, "one edit at a time"},
      {{images, out, "--page", "1", "--alpha", "2", "1.5"}, "from 0 to 1"},
      {{images, out, "--page", "1", "--rotate", "2", "nan"}, "bad value"},
      {{images, out, "--page", "1", "--remove", "0"}, "bad object number"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {HostTool(), "edit-objects"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(argv);
    EXPECT_NE(run.exitCode, 0) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
