// Plain text from the example host against pdftotext on files from other
// producers whose words the text page once glued or cut: each case stands
// for one cause.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

TEST(HostText, WordsOfTurnedPagesKeepTheirSpacesAndLetters) {
  const struct {
    const char* name;
    const char* cause;
    double recall;
  } cases[] = {
      // /Rotate 270 over text running down the page, one word per text
      // object: word gaps measured along the page image's lines, not along
      // the turned ones. Words run off the page's edge keep the glyphs still
      // on it, though their advances run downwards.
      {"pdfjs/issue5747.pdf", "gaps on a turned page, glyphs across the edge", 0.99},
      // /Rotate 180 over text set with negative font sizes, each word a
      // string ending in a space glyph and set close to the next word: the
      // space glyph keeps the blank.
      {"pdfjs/issue14415.pdf", "a space glyph between words set close", 0.97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    const std::string input = CorpusPath(c.name);
    const std::string output = ScratchDir() + "/out.txt";
    auto result = RunProgram({HostTool(), "convert", input, output, "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<uint8_t> bytes = ReadFileBytes(output);
    const std::string ours(bytes.begin(), bytes.end());
    const std::string theirs = vantrel::testing::RunTool({"pdftotext", input, "-"}).output;
    ASSERT_FALSE(theirs.empty());
    const double recall = vantrel::testing::WordRecall(theirs, ours);
    printf("%s: recall %.3f of pdftotext's words\n", c.name, recall);
    EXPECT_GE(recall, c.recall) << ours;
  }
}

}  // namespace
