// `vantrel compare --out SIDE.pdf`: the side-by-side document passes qpdf,
// shows each old page beside its new page (a blank for a missing one) as
// pdftotext reads them, and carries the delete mark; the outputs it
// refuses.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "tests/support/oracle.h"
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
