// `vantrel toc` on corpus files with outlines, checked by qpdf and
// pdftotext (tools/qpdf_toc_check.py): titles and page numbers in order on
// the new pages, each line's link to its item's page, labels I, II, ...
// then 1, 2, ..., a clean `qpdf --check`; and the inputs and options it
// refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// The level is kept as text because it goes unchanged to both the host's --level and the checking
// script, so the two work to the same depth.
struct TocCase {
  const char* file;
  const char* level;
};

TEST(HostToc, TableMatchesTheOutline) {
  // luatex's second level runs over several table pages.
  const TocCase cases[] = {{"rl-links-outline.pdf", "3"}, {"tex-article.pdf", "2"}, {"real/luatex.pdf", "2"}};
  // Taken by reference on purpose: the output name below is worked out from the element's address,
  // which a copy would not have.
  for (const TocCase& c : cases) {
    SCOPED_TRACE(c.file);
    // The pointer difference is the case's index, giving toc-0.pdf, toc-1.pdf and toc-2.pdf. The
    // file name would not do here, as "real/luatex.pdf" contains a slash and would point into a
    // subfolder.
    const std::string output = vantrel::testing::ScratchDir() + "/toc-" + std::to_string(&c - cases) + ".pdf";
    auto ours = RunProgram({HostTool(), "toc", CorpusPath(c.file), output, "--level", c.level});
    // Stops here if the host failed, so the script is not run on an output that may not exist.
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    const std::string check =
        vantrel::testing::RunToolUncached({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_toc_check.py"),
                                           CorpusPath(c.file), output, c.level})
            .output;
    // The script's whole output must be this one line, so anything else it prints fails the case
    // and is shown in the message.
    EXPECT_EQ(check, "ok\n");
  }
}

TEST(HostToc, FontAndSizeOptions) {
  const std::string output = vantrel::testing::ScratchDir() + "/toc-times.pdf";
  auto ours = RunProgram({HostTool(), "toc", CorpusPath("rl-links-outline.pdf"), output, "--font", "Times-Roman",
                          "--size", "14", "--level", "1"});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  // Lists the fonts of page 1 only, so the chosen font has to be in use there and a use further
  // into the file does not count.
  const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", "-l", "1", output}).output;
  EXPECT_NE(fonts.find("Times-Roman"), std::string::npos) << fonts;
  // The same outline check as above, run at level 1 to match the host's option: another font and
  // size must not disturb the titles, page numbers or links.
  EXPECT_EQ(vantrel::testing::RunToolUncached({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_toc_check.py"),
                                               CorpusPath("rl-links-outline.pdf"), output, "1"})
                .output,
            "ok\n");
}

TEST(HostToc, RefusesBadInputAndOptions) {
  // Shared by the cases that name an output, so the single read at the end covers them all.
  const std::string output = vantrel::testing::ScratchDir() + "/toc-refused.pdf";
  struct Refusal {
    std::vector<std::string> arguments;
    int exitCode;
    // An empty message is found in any output, because find("") returns 0. For dmg-empty.pdf only
    // the exit code is therefore checked: 1 for a refused input, against 2 for a bad command line.
    const char* message;
  };
  const Refusal refusals[] = {
      {{CorpusPath("rl-tables.pdf"), output}, 1, "has no outline"},
      {{CorpusPath("dmg-empty.pdf"), output}, 1, ""},
      {{CorpusPath("tex-article.pdf")}, 2, "toc needs INPUT and OUTPUT"},
      {{CorpusPath("tex-article.pdf"), output, "--level", "0"}, 2, "--level needs a whole number from 1 to 256"},
      {{CorpusPath("tex-article.pdf"), output, "--size", "big"}, 2, "--size needs a font size from 4 to 72 points"},
      {{CorpusPath("tex-article.pdf"), output, "--size"}, 2, "--size needs a value"},
      {{CorpusPath("tex-article.pdf"), output, "--dpi", "72"}, 2, "toc does not know the option --dpi"},
  };
  for (const Refusal& refusal : refusals) {
    std::vector<std::string> argv = {HostTool(), "toc"};
    argv.insert(argv.end(), refusal.arguments.begin(), refusal.arguments.end());
    auto ours = RunProgram(argv);
    SCOPED_TRACE(ours.output);
    EXPECT_EQ(ours.exitCode, refusal.exitCode);
    EXPECT_NE(ours.output.find(refusal.message), std::string::npos);
  }
  // Nothing was written for any of them.
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(output).empty());
}

}  // namespace
