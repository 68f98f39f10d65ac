// `vantrel overlay`: a page of another file drawn over every page as a
// watermark artefact, read back by pdftotext and qpdf; usage errors and
// sources that cannot be drawn.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Runs the host's overlay command and reads the result back with poppler and qpdf. The first test
// follows a word from the source page onto each page of the output; the others check the refusals.
// Exit code 2 marks a command line that is wrong in itself, and 1 a well-formed request whose
// source or page cannot be used.
TEST(HostOverlay, SourcePageShowsOnEveryPage) {
  const std::string out = vantrel::testing::ScratchDir() + "/overlay.pdf";
  auto result = RunProgram({HostTool(), "overlay", CorpusPath("rl-text-lists.pdf"), "-o", out,
                            CorpusPath("lo-report.pdf"), "--page", "1"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // With -l 1 and no -f, pdftotext reads page one alone, the same page that --page 1 draws.
  const std::string source = vantrel::testing::RunTool({"pdftotext", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  const std::string word = source.substr(0, source.find(' '));
  ASSERT_FALSE(word.empty());
  const std::string info = vantrel::testing::RunToolUncached({"pdfinfo", out}).output;
  const size_t field = info.find("Pages:");
  ASSERT_NE(field, std::string::npos) << info;
  // "Pages:" is six characters long, and stoi skips the blanks that follow it.
  const int pages = std::stoi(info.substr(field + 6));
  // With no pages the loop below would not run, and the test would pass without having looked at
  // anything.
  ASSERT_GE(pages, 1);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = vantrel::testing::RunToolUncached(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), out, "-"}).output;
    EXPECT_NE(text.find(word), std::string::npos) << page;
  }
  const std::string json = vantrel::testing::RunToolUncached(
      {"qpdf", "--json=2", "--json-stream-data=inline", "--decode-level=generalized", out}).output;
  // A form XObject in the file is the sign that the source page was embedded as a drawing.
  EXPECT_NE(json.find("\"/Subtype\": \"/Form\""), std::string::npos);
}

TEST(HostOverlay, UsageAndSourcesThatCannotBeDrawn) {
  const std::string in = CorpusPath("rl-graphics.pdf");
  const std::string out = vantrel::testing::ScratchDir() + "/overlay.pdf";
  EXPECT_EQ(RunProgram({HostTool(), "overlay", in, "-o", out}).exitCode, 2);
  // Pages count from 1, so 0 is wrong whatever the source holds, unlike page 99 below, which is
  // refused after the source is known.
  EXPECT_EQ(RunProgram({HostTool(), "overlay", in, "-o", out, in, "--page", "0"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "overlay", in, "-o", out, in, "--dpi", "72"}).exitCode, 2);
  // The command line is correct in these cases and the source is at fault: encrypted, not a PDF,
  // empty or absent.
  for (const char* source : {"enc-aes-256.pdf", "dmg-not-a-pdf.pdf", "dmg-empty.pdf", "missing.pdf"}) {
    auto result = RunProgram({HostTool(), "overlay", in, "-o", out, CorpusPath(source)});
    EXPECT_EQ(result.exitCode, 1) << source << result.output;
  }
  auto tooFar = RunProgram({HostTool(), "overlay", in, "-o", out, in, "--page", "99"});
  EXPECT_EQ(tooFar.exitCode, 1);
  EXPECT_NE(tooFar.output.find("asks for page 99"), std::string::npos) << tooFar.output;
}

// A protected SOURCE is named as such, not reported as a page that cannot
// be drawn; INPUT's --password does not open it.
TEST(HostOverlay, AProtectedSourceIsNamedWithItsReason) {
  const std::string out = vantrel::testing::ScratchDir() + "/overlay.pdf";
  for (const char* source : {"enc-aes-256.pdf", "enc-rc4-40.pdf"}) {
    auto result = RunProgram({HostTool(), "overlay", CorpusPath("rl-graphics.pdf"), "-o", out, CorpusPath(source)});
    EXPECT_EQ(result.exitCode, 1) << source;
    EXPECT_NE(result.output.find(std::string(source) + " is protected by a password"), std::string::npos)
        << result.output;
    // The general message must be absent too, as it would hide the real reason from the user.
    EXPECT_EQ(result.output.find("cannot be drawn"), std::string::npos) << result.output;
  }
}

}  // namespace
