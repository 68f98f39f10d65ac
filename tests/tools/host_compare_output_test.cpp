// `vantrel compare --out SIDE.pdf`: the side-by-side document passes qpdf,
// shows each old page beside its new page (a blank for a missing one) as
// pdftotext reads them, in the two-page layout that puts each old page on
// the left of its new one, and carries the delete mark; a one-word edit is
// marked on both pages of its pair; the outputs it refuses.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

std::string PageText(const std::string& path, int page) {
  const std::string number = std::to_string(page);
  return vantrel::testing::RunToolUncached({"pdftotext", "-f", number, "-l", number, path, "-"}).output;
}

TEST(HostCompareOutput, SideBySidePagesWithTheirMarks) {
  const std::string lists = CorpusPath("rl-text-lists.pdf");
  const std::string folder = vantrel::testing::ScratchDir();
  const std::string cut = folder + "/cut.pdf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", lists, "--pages", lists, "1,3", "--", cut}).exitCode, 0);
  const std::string side = folder + "/side.pdf";
  const auto result = RunProgram({HostTool(), "compare", lists, cut, "--out", side});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.standardOutput, "delete page old p2 0.00,0.00 0.00,841.89 595.28,841.89 595.28,0.00\n");
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", side}).exitCode, 0);
  EXPECT_NE(vantrel::testing::RunToolUncached({"pdfinfo", side}).output.find("Pages:           6"), std::string::npos);
  const std::string blank = PageText(side, 4);
  EXPECT_EQ(blank.find_first_not_of("\f\n "), std::string::npos) << blank;
  EXPECT_EQ(PageText(side, 1), PageText(lists, 1));
  EXPECT_EQ(PageText(side, 2), PageText(lists, 1));
  EXPECT_EQ(PageText(side, 3), PageText(lists, 2));
  EXPECT_EQ(PageText(side, 5), PageText(lists, 3));
  EXPECT_EQ(PageText(side, 6), PageText(lists, 3));
  // The deleted page carries the mark.
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", side}).output;
  EXPECT_NE(json.find("\"/Contents\": \"u:delete\""), std::string::npos);
  EXPECT_NE(json.find("\"/Subtype\": \"/Highlight\""), std::string::npos);
  // Viewers show each pair side by side: odd (old) pages on the left.
  EXPECT_NE(json.find("\"/PageLayout\": \"/TwoPageLeft\""), std::string::npos);
}

// The qpdf JSON of page `page` of `path` alone, its annotations included.
std::string PageJson(const std::string& path, int page, const std::string& name) {
  const std::string single = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::RunToolUncached({"qpdf", path, "--pages", path, std::to_string(page), "--", single});
  return vantrel::testing::RunToolUncached({"qpdf", "--json=2", single}).output;
}

// Pixels of a clear green, the colour of the modify marks.
int GreenPixels(const vantrel::testing::RgbImage& image) {
  int count = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    count += image.rgb[i + 1] > 180 && image.rgb[i] < 120 && image.rgb[i + 2] < 120;
  return count;
}

// A copy with one word replaced: the pair of the changed page carries the
// modify marks on both of its pages, as viewers draw them, and the
// unchanged pairs carry none; without --details only the page is listed.
TEST(HostCompareOutput, OneWordEditIsMarkedOnBothPagesOfItsPair) {
  const std::string report = CorpusPath("lo-report.pdf");
  const std::string folder = vantrel::testing::ScratchDir();
  const std::string edited = folder + "/one-word.pdf";
  const auto edit = RunProgram({HostTool(), "edit-text", report, edited, "--page", "1", "--find", "Bold", "--replace",
                                "Bald"});
  ASSERT_EQ(edit.exitCode, 0) << edit.output;
  const std::string side = folder + "/one-word-side.pdf";
  const auto result = RunProgram({HostTool(), "compare", report, edited, "--out", side});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.standardOutput.rfind("modify page old p1 ", 0), 0u) << result.standardOutput;
  EXPECT_EQ(result.standardOutput.find('\n'), result.standardOutput.size() - 1) << result.standardOutput;
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", side}).exitCode, 0);
  // Old page, then its new counterpart.
  EXPECT_EQ(PageText(side, 1), PageText(report, 1));
  EXPECT_EQ(PageText(side, 2), PageText(edited, 1));
  EXPECT_EQ(PageText(side, 3), PageText(report, 2));
  EXPECT_EQ(PageText(side, 4), PageText(edited, 2));
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const std::string json = PageJson(side, page, "one-word-page.pdf");
    EXPECT_NE(json.find("\"/Contents\": \"u:modify\""), std::string::npos);
    EXPECT_NE(json.find("\"/Subtype\": \"/Highlight\""), std::string::npos);
    EXPECT_GT(GreenPixels(vantrel::testing::PdftoppmPage(side, page, 40)), 20);
    EXPECT_GT(GreenPixels(vantrel::testing::MutoolPage(side, page, 40)), 20);
  }
  for (int page = 3; page <= 6; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(PageJson(side, page, "one-word-page.pdf").find("\"/Subtype\": \"/Highlight\""), std::string::npos);
  }
}

TEST(HostCompareOutput, NoDifferenceWritesNothingAndAnInputIsNoOutput) {
  const std::string report = CorpusPath("lo-report.pdf");
  const std::string side = vantrel::testing::ScratchDir() + "/same.pdf";
  const auto same = RunProgram({HostTool(), "compare", report, report, "--out", side});
  ASSERT_EQ(same.exitCode, 0) << same.output;
  EXPECT_NE(same.standardOutput.find("not written"), std::string::npos) << same.standardOutput;
  struct stat info{};
  EXPECT_NE(stat(side.c_str(), &info), 0);
  const auto onto = RunProgram({HostTool(), "compare", report, CorpusPath("rl-text-lists.pdf"), "--out", report});
  EXPECT_EQ(onto.exitCode, 2) << onto.output;
  const auto empty = RunProgram({HostTool(), "compare", report, report, "--out"});
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_NE(empty.standardError.find("--out needs a value"), std::string::npos) << empty.standardError;
}

}  // namespace
