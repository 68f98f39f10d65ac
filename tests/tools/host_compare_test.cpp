// `vantrel compare`: identical files and qpdf's rewrite print "no
// differences"; a copy that qpdf cut to its first pages prints one delete
// per missing page with the page's corners; --details unfolds modify
// records into indented lines; the inputs it refuses.

#include <gtest/gtest.h>

#include <regex>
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

// Runs the compare command on pairs of PDFs and holds its standard output to exact records or to a
// pattern for each line, with Lines splitting the text. Differences are no failure: the command
// still ends with 0, so those tests have to read the records, while the refusals are told apart by
// exit codes 1 and 2.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

TEST(HostCompare, IdenticalFilesAndTheirQpdfRewritePrintNoDifferences) {
  const std::string report = CorpusPath("lo-report.pdf");
  const auto same = RunProgram({HostTool(), "compare", report, report});
  ASSERT_EQ(same.exitCode, 0) << same.output;
  EXPECT_EQ(same.standardOutput, "no differences\n");
  const std::string rewrite = vantrel::testing::ScratchDir() + "/compare-qdf.pdf";
  // The qdf form stores the same pages with uncompressed streams, so the files differ in bytes
  // while the comparison must find nothing.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--qdf", report, rewrite}).exitCode, 0);
  const auto rewritten = RunProgram({HostTool(), "compare", report, rewrite, "--level", "2"});
  ASSERT_EQ(rewritten.exitCode, 0) << rewritten.output;
  EXPECT_EQ(rewritten.standardOutput, "no differences\n");
}

// Only page 1 is kept, so pages 2 and 3 are reported, numbered as in the old file. The four points
// go round the page from 0,0 to the full height, across to the full width and back.
TEST(HostCompare, PagesCutByQpdfAreDeletesWithTheirCorners) {
  const std::string lists = CorpusPath("rl-text-lists.pdf");
  const std::string cut = vantrel::testing::ScratchDir() + "/compare-cut.pdf";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", lists, "--pages", lists, "1", "--", cut}).exitCode, 0);
  const auto result = RunProgram({HostTool(), "compare", lists, cut});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // A4: 595.28 x 841.89 points, as pdfinfo reports the page size.
  EXPECT_EQ(Lines(result.standardOutput),
            (std::vector<std::string>{
                "delete page old p2 0.00,0.00 0.00,841.89 595.28,841.89 595.28,0.00",
                "delete page old p3 0.00,0.00 0.00,841.89 595.28,841.89 595.28,0.00"}));
}

TEST(HostCompare, DetailsUnfoldModifyRecordsLevelByLevel) {
  const auto result = RunProgram(
      {HostTool(), "compare", CorpusPath("lo-report.pdf"), CorpusPath("rl-text-lists.pdf"), "--details"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Group 1 is the indentation, group 3 the kind. The old and new parts are each optional because
  // a delete names only an old page; each needs exactly four points, and regex_match lets nothing
  // else stand on the line.
  const std::regex record("( *)(insert|delete|modify) (page|line|run|path|image)( old p[0-9]+( -?[0-9.]+,-?[0-9.]+){4})?"
                          "( new p[0-9]+( -?[0-9.]+,-?[0-9.]+){4})?");
  size_t pages = 0;
  size_t inner = 0;
  for (const std::string& line : Lines(result.standardOutput)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, record)) << line;
    // No indentation means top level, where only page records may stand; the kinds nested below
    // must be something else.
    if (m[1].length() == 0) {
      ++pages;
      EXPECT_EQ(m[3], "page") << line;
    } else {
      ++inner;
      EXPECT_NE(m[3], "page") << line;
    }
  }
  // Both files have three pages, so one record for each pair is expected, and at least four nested
  // ones.
  EXPECT_EQ(pages, 3u);
  EXPECT_GT(inner, pages);
}

TEST(HostCompare, RefusesBadLevelsMissingFilesAndOneInput) {
  const std::string report = CorpusPath("lo-report.pdf");
  const auto level = RunProgram({HostTool(), "compare", report, report, "--level", "7"});
  EXPECT_EQ(level.exitCode, 2);
  EXPECT_NE(level.standardError.find("bad text level \"7\""), std::string::npos) << level.standardError;
  const auto one = RunProgram({HostTool(), "compare", report});
  EXPECT_EQ(one.exitCode, 2);
  EXPECT_NE(one.standardError.find("compare needs OLD and NEW"), std::string::npos) << one.standardError;
  const auto missing = RunProgram({HostTool(), "compare", report, "/nonexistent/x.pdf"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.standardError.find("there is no such file"), std::string::npos) << missing.standardError;
  // The same file fails without its password and passes with it below, so the refusal is due to
  // the password alone.
  const auto locked = RunProgram({HostTool(), "compare", CorpusPath("enc-aes-256.pdf"), report});
  EXPECT_EQ(locked.exitCode, 1) << locked.output;
  const auto unlocked =
      RunProgram({HostTool(), "compare", CorpusPath("enc-aes-256.pdf"), report, "--password", "user"});
  EXPECT_EQ(unlocked.exitCode, 0) << unlocked.output;
}

}  // namespace
