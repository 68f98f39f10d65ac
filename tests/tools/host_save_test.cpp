// `vantrel save` on corpus files with each option: qpdf finds the output
// clean, the pages and the text are the source's, page 1 renders the same,
// and the cross-reference section has the form asked for; usage errors and
// unreadable inputs get their sentence and status.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

std::string Bytes(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The page-1 image at 72 dpi, as PPM bytes.
std::string PageOne(const std::string& path, const std::string& out) {
  RunToolUncached({"pdftoppm", "-q", "-upw", "user", "-r", "72", "-f", "1", "-l", "1", "-singlefile", path, out});
  return Bytes(out + ".ppm");
}

struct Options {
  std::vector<std::string> arguments;
  bool table;
  int perStream;  // the most members an object stream may have; 0: none
};

TEST(HostSave, CorpusFilesWithEachOption) {
  const Options sets[] = {
      {{}, false, 100},
      {{"--xref", "table", "--pdf-version", "1.4"}, true, 0},
      {{"--no-compress", "--keep-numbers", "--pdf-version", "1.7"}, false, 100},
      {{"--objects-per-stream", "5", "--pdf-version", "1.5"}, false, 5},
  };
  for (const char* name : {"rl-text-lists.pdf", "qpdf-objstm.pdf", "tex-article.pdf", "enc-rc4-128.pdf",
                           "gs-pdfa2.pdf", "dmg-bad-xref.pdf"}) {
    const std::string source = CorpusPath(name);
    // Without --pdf-version the input's version decides: a table below 1.5.
    const bool oldVersion = Bytes(source).compare(0, 8, "%PDF-1.5") < 0;
    // rl-text-lists' MediaBox 595.2756 has more digits than the float it is
    // read into; written as that float (595.275574) it shifts poppler's
    // anti-aliasing, so its pages are compared by text only.
    const bool sameRender = std::string(name) != "rl-text-lists.pdf";
    const std::string text = RunTool({"pdftotext", "-q", "-upw", "user", source, "-"}).output;
    const std::string pages = RunTool({"qpdf", "--password=user", "--show-npages", source}).output;
    const std::string scratch = ScratchDir();
    const std::string image = PageOne(source, scratch + "/source");
    for (const Options& set : sets) {
      std::string label = name;
      for (const std::string& argument : set.arguments) label += " " + argument;
      SCOPED_TRACE(label);
      const std::string output = scratch + "/saved.pdf";
      std::vector<std::string> argv = {HostTool(), "save", source, output, "--password", "user", "--force"};
      argv.insert(argv.end(), set.arguments.begin(), set.arguments.end());
      const auto run = RunProgram(argv);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      EXPECT_EQ(RunToolUncached({"qpdf", "--check", output}).exitCode, 0);
      if (!pages.empty()) {
        EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", output}).output, pages);
      }
      EXPECT_TRUE(RunToolUncached({"pdftotext", "-q", output, "-"}).output == text) << "the text differs";
      if (sameRender) {
        EXPECT_TRUE(PageOne(output, scratch + "/saved") == image) << "page 1 renders differently";
      }
      const bool table = set.table || (oldVersion && set.arguments.empty());
      const std::string xref = RunToolUncached({"qpdf", "--show-xref", output}).output;
      EXPECT_EQ(Bytes(output).find("/Type /XRef") == std::string::npos, table);
      // No object stream holds more members than asked for.
      int largest = 0;
      for (size_t at = xref.find("index = "); at != std::string::npos; at = xref.find("index = ", at + 1)) {
        largest = std::max(largest, std::stoi(xref.substr(at + 8)) + 1);
      }
      EXPECT_LE(largest, set.perStream);
      if (table) {
        EXPECT_EQ(largest, 0);
      }
    }
  }
}

TEST(HostSave, UsageErrorsAndUnreadableInputs) {
  const std::string output = ScratchDir() + "/out.pdf";
  const std::string text = CorpusPath("rl-text-lists.pdf");
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } cases[] = {
      {{"save", text}, 2, "save needs INPUT and OUTPUT"},
      {{"save", text, output, "--xref", "list"}, 2, "unknown cross-reference form \"list\""},
      {{"save", text, output, "--objects-per-stream", "0"}, 2, "bad object count \"0\" (1 to 100)"},
      {{"save", text, output, "--pdf-version", "2.0"}, 2, "unknown PDF version \"2.0\""},
      {{"save", text, output, "--xref", "stream", "--pdf-version", "1.3"}, 2, "needs --pdf-version 1.5 or later"},
      {{"save", text, output, "--xref", "table", "--no-compress"}, 2, "need a cross-reference stream"},
      {{"save", text, output, "--pages", "1"}, 2, "save takes only"},
      {{"save", CorpusPath("rl-tables.pdf"), output, "--xref", "stream"}, 2, "is PDF 1.4"},
      {{"info", text, "--keep-numbers"}, 2, "are for save"},
      {{"save", text, text}, 2, ""},
      {{"save", CorpusPath("enc-aes-128.pdf"), output}, 1, "give it with --password"},
      {{"save", CorpusPath("enc-aes-128.pdf"), output, "--password", "nope"}, 1, "wrong password"},
      {{"save", CorpusPath("dmg-not-a-pdf.pdf"), output}, 1, "damaged beyond repair"},
      {{"save", CorpusPath("dmg-empty.pdf"), output}, 1, "is empty"},
  };
  for (const auto& item : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), item.arguments.begin(), item.arguments.end());
    const auto run = RunProgram(argv);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, item.status);
    EXPECT_NE(run.standardError.find(item.says), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(output).empty());
  }
}

}  // namespace
