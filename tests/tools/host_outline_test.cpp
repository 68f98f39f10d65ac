// `vantrel outline` against qpdf's outline (titles, nesting, pages, open
// state), and the damaged inputs it must refuse or walk to the end.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Runs the host's outline command and compares its printed tree with that of a qpdf-based script,
// then checks refusals and an outline that loops. The comparison is on exact text, so the script
// and the command must keep the same line format. Exit code 1 stands for input that cannot be read
// and 2 for a wrong command line.
TEST(HostOutline, TreeMatchesQpdf) {
  for (const char* name : {"rl-links-outline.pdf", "tex-article.pdf", "qpdf-objstm.pdf", "gs-pdfa2.pdf", "real/luatex.pdf"}) {
    SCOPED_TRACE(name);
    auto ours = RunProgram({HostTool(), "outline", CorpusPath(name)});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    const std::string theirs =
        vantrel::testing::RunTool({"python3", vantrel::testing::SourcePath("tests/tools/tools/qpdf_outline.py"),
                                   CorpusPath(name)})
            .output;
    // Without this check, a script that printed nothing would agree with a host that printed
    // nothing.
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours.standardOutput, theirs);
  }
}

TEST(HostOutline, DamagedInputIsRefusedAndUsageIsChecked) {
  auto damaged = RunProgram({HostTool(), "outline", CorpusPath("dmg-empty.pdf")});
  EXPECT_EQ(damaged.exitCode, 1);
  // A refusal must leave standard output empty, so that a caller reading the tree does not take a
  // message for an item.
  EXPECT_EQ(damaged.standardOutput, "");
  auto missing = RunProgram({HostTool(), "outline"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("outline needs INPUT"), std::string::npos) << missing.output;
  auto option = RunProgram({HostTool(), "outline", CorpusPath("tex-article.pdf"), "--dpi", "72"});
  EXPECT_EQ(option.exitCode, 2);
}

// A file whose outline loops (B's Next leads back to A, and A's First is
// the root) prints each item once.
TEST(HostOutline, HostileLoopingOutlineEnds) {
  // The file carries no cross-reference table, so the objects have to be found by scanning it.
  // Following the links gives 5, 6, 5 and so on along Next, and 5, 4, 5 through First.
  const std::string pdf =
      "%PDF-1.4\n"
      "1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >> endobj\n"
      "4 0 obj << /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >> endobj\n"
      "5 0 obj << /Title (A) /Parent 4 0 R /Next 6 0 R /First 4 0 R /Dest [3 0 R /Fit] >> endobj\n"
      "6 0 obj << /Title (B) /Parent 4 0 R /Prev 5 0 R /Next 5 0 R >> endobj\n"
      "trailer << /Root 1 0 R /Size 7 >>\n%%EOF\n";
  const std::string path = vantrel::testing::ScratchDir() + "/looping-outline.pdf";
  vantrel::testing::WriteFileBytes(path, pdf.data(), pdf.size());
  auto ours = RunProgram({HostTool(), "outline", path});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  // A's destination is object 3, the first page, while B has no destination and so is shown
  // without a page.
  EXPECT_EQ(ours.standardOutput, "A [page 1, open]\nB [no page, open]\n");
}

}  // namespace
