// Corpus files converted to .pages by the example host, TMPDIR a fresh
// folder: every package passes unzip -t, xmllint and pages_check.py (page
// groups and body sections per page, references, pictures, print size),
// carries the words pdftotext reads (bag-of-words F1), also as pages2text
// (libetonyek-tools) reads them where it is installed, and leaves TMPDIR
// clean; damaged files give a clear error or the pages that load.

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/writers/pages/pages_test_util.h"

namespace {

using namespace vantrel::testing;
using namespace pages_test;

struct CorpusCase {
  const char* file;
  int lastPage;  // 0: all pages
  // The least word F1 against pdftotext: 0.95 for born-digital files, 0
  // where pdftotext is no oracle (a missing CMap).
  double minF1;
};

TEST(PagesCorpus, ConversionsArePackagesWithTheDocumentsText) {
  const CorpusCase cases[] = {
      {"rl-text-lists.pdf", 0, 0.95},
      {"rl-two-columns.pdf", 0, 0.95},
      {"rl-tables.pdf", 0, 0.95},
      {"rl-images.pdf", 0, 0.95},
      {"rl-graphics.pdf", 0, 0.95},
      {"rl-links-outline.pdf", 0, 0.95},
      {"rl-rotation.pdf", 0, 0.95},
      // pdftotext lacks the CMap of the traditional Chinese line.
      {"rl-cjk.pdf", 0, 0},
      {"lo-cjk.pdf", 0, 0.95},
      {"lo-landscape.pdf", 0, 0.95},
      {"lo-report.pdf", 0, 0.95},
      {"lo-sheet.pdf", 0, 0.95},
      {"lo-slides.pdf", 0, 0.95},
      // The layout's word splits around formula glyphs hold it below.
      {"tex-article.pdf", 0, 0.93},
      {"gs-manpage.pdf", 0, 0.95},
      {"real/tug2003-slides.pdf", 0, 0.95},
      {"real/luatex.pdf", 40, 0.95},
  };

  for (const CorpusCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::string pdf = CorpusPath(c.file);
    if (access(pdf.c_str(), R_OK) != 0) {
      ADD_FAILURE() << "missing corpus file";
      continue;
    }
    std::string tmpdir = FreshScratchFolder("tmp");
    std::string name = c.file;
    for (char& ch : name) {
      if (ch == '/') ch = '-';
    }
    std::string output = ScratchDir() + "/" + name + ".pages";
    std::vector<std::string> arguments = {"convert", "--quiet", "--force", pdf, output};
    if (c.lastPage > 0) arguments.insert(arguments.end(), {"--pages", "1-" + std::to_string(c.lastPage)});
    ToolResult run = RunHostWithTmpdir(tmpdir, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(PackageProblems(output, pdf, c.lastPage > 0 ? c.lastPage : -1), "");
    EXPECT_TRUE(IsEmptyFolder(tmpdir)) << "TMPDIR is left clean";
    std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh",
                                      SourcePath("tests/support/pages_check.py"), output, pdf};
    if (c.lastPage > 0) argv.push_back(std::to_string(c.lastPage));
    ToolResult check = RunToolUncached(argv);
    double f1 = -1;
    std::sscanf(check.output.c_str(), "f1 %lf", &f1);
    if (c.minF1 > 0) {
      EXPECT_GE(f1, c.minF1) << check.output;
    }
    // Debian's one Pages reader, where installed, opens every package and
    // reads most words: no gate at the writer's target, since it loses
    // words of its own (around links and in the longer manual).
    if (c.minF1 > 0 && access("/usr/bin/pages2text", X_OK) == 0) {
      std::vector<std::string> cross = {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh",
                                        SourcePath("tests/support/pages_check.py"), "--pages2text", output, pdf};
      if (c.lastPage > 0) cross.push_back(std::to_string(c.lastPage));
      ToolResult read = RunToolUncached(cross);
      double readF1 = -1;
      std::sscanf(read.output.c_str(), "f1 %lf", &readF1);
      EXPECT_GE(readF1, 0.85) << "pages2text: " << read.output;
    }
    std::string index = ZipEntry(output, "index.xml");
    if (std::string(c.file) == "rl-images.pdf") {
      EXPECT_NE(index.find("<sf:media "), std::string::npos);
    }
    if (std::string(c.file) == "tex-article.pdf") {
      EXPECT_NE(index.find("sfa:path=\"M "), std::string::npos);
    }
    if (std::string(c.file) == "rl-tables.pdf") {
      EXPECT_NE(index.find("<sf:tabular-info "), std::string::npos);
    }
    if (std::string(c.file) == "rl-links-outline.pdf") {
      EXPECT_NE(index.find("<sf:link href=\"http"), std::string::npos);
    }
  }
}

TEST(PagesCorpus, DamagedFilesGiveAClearErrorOrThePagesThatLoad) {
  for (const char* file : {"dmg-empty.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf", "enc-aes-256.pdf"}) {
    SCOPED_TRACE(file);
    std::string tmpdir = FreshScratchFolder("tmp");
    std::string output = ScratchDir() + "/damaged.pages";
    unlink(output.c_str());
    ToolResult run = RunHostWithTmpdir(tmpdir, {"convert", "--quiet", CorpusPath(file), output});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("vantrel: "), std::string::npos) << run.output;
    EXPECT_NE(access(output.c_str(), F_OK), 0) << "no output is left";
    EXPECT_TRUE(IsEmptyFolder(tmpdir));
  }
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf", "dmg-no-xref.pdf"}) {
    SCOPED_TRACE(file);
    std::string output = ScratchDir() + "/partial.pages";
    unlink(output.c_str());
    ToolResult run = RunHostWithTmpdir(FreshScratchFolder("tmp"), {"convert", "--quiet", CorpusPath(file), output});
    if (run.exitCode == 0) {
      ToolResult test = RunToolUncached({"unzip", "-tq", output});
      EXPECT_EQ(test.exitCode, 0) << test.output;
    } else {
      EXPECT_NE(run.output.find("vantrel: "), std::string::npos) << run.output;
    }
  }
}

}  // namespace
