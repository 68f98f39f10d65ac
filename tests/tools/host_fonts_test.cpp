// `vantrel fonts` against pdffonts (names, Type 1 encodings, embedding),
// and its usage errors.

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

TEST(HostFonts, ListMatchesPdffonts) {
  if (!vantrel::testing::ToolAvailable("pdffonts")) GTEST_SKIP() << "pdffonts not installed";
  for (const char* name : {"lo-report.pdf", "rl-text-lists.pdf"}) {
    SCOPED_TRACE(name);
    auto ours = RunProgram({HostTool(), "fonts", CorpusPath(name)});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    std::istringstream theirs(vantrel::testing::RunToolUncached({"pdffonts", CorpusPath(name)}).output);
    std::string line;
    std::getline(theirs, line);
    std::getline(theirs, line);
    size_t lines = 0;
    while (std::getline(theirs, line)) {
      // The name first, then emb fifth from the end.
      std::istringstream words(line);
      std::vector<std::string> tokens;
      for (std::string word; words >> word;) tokens.push_back(word);
      ASSERT_GE(tokens.size(), 6u) << line;
      const std::string fontName = tokens.front();
      const bool embedded = tokens[tokens.size() - 5] == "yes";
      const std::string expected = fontName + " ";
      const size_t at = ours.standardOutput.find(expected);
      ASSERT_NE(at, std::string::npos) << fontName << "\n" << ours.standardOutput;
      const std::string ourLine = ours.standardOutput.substr(at, ours.standardOutput.find('\n', at) - at);
      EXPECT_EQ(ourLine.find("not embedded") == std::string::npos, embedded) << ourLine << " | " << line;
      // pdffonts names WinAnsi for TrueType fonts without Encoding as well;
      // Type 1 fonts say it in their dictionary.
      if (tokens[1] == "Type" && tokens[2] == "1" && line.find("WinAnsi") != std::string::npos) {
        EXPECT_NE(ourLine.find("WinAnsiEncoding"), std::string::npos) << ourLine;
      }
      ++lines;
    }
    EXPECT_EQ(std::count(ours.standardOutput.begin(), ours.standardOutput.end(), '\n'), static_cast<long>(lines));
  }
}

// Each font line is followed by the runs of the matched text: together they
// give the text back, and installed fonts show a Latin and a Greek text.
TEST(HostFonts, MatchShowsTheRunsOfEachFont) {
  const std::string text = "Grüße Ελλάδα";
  auto ours = RunProgram({HostTool(), "fonts", CorpusPath("lo-report.pdf"), "--match", text});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  std::istringstream lines(ours.standardOutput);
  std::vector<std::string> joined;
  size_t named = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) != 0) {
      joined.emplace_back();
      continue;
    }
    ASSERT_FALSE(joined.empty()) << "a run before any font line";
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    joined.back() += line.substr(tab + 1);
    if (line.substr(2, tab - 2) != "(none)") ++named;
  }
  ASSERT_FALSE(joined.empty());
  for (const std::string& runs : joined) EXPECT_EQ(runs, text);
  EXPECT_GT(named, 0u) << ours.standardOutput;
}

TEST(HostFonts, UsageAndDamagedInput) {
  auto missing = RunProgram({HostTool(), "fonts"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("fonts needs INPUT"), std::string::npos) << missing.output;
  auto damaged = RunProgram({HostTool(), "fonts", CorpusPath("dmg-empty.pdf")});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.standardOutput, "");
}

}  // namespace
