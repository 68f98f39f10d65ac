// The example host's answer to inputs that do not convert: one English
// sentence of its own that names the file and what to try (with --verbose
// the library's own text once in parentheses), nothing written; and page ranges past the
// end refused as usage errors that name the page count. A page the disk
// refuses is told by its own code, not by the conversion's summary code.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::FolderEntries;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The text in the last parentheses of the last line (the library's answer).
std::string LibraryAnswer(const std::string& output) {
  size_t open = output.rfind(" (");
  size_t close = output.rfind(')');
  return open == std::string::npos || close == std::string::npos || close < open
             ? std::string()
             : output.substr(open + 2, close - open - 2);
}

struct FailureCase {
  std::string input;
  std::vector<std::string> args;
  std::string sentence;  // the start of the host's line after "vantrel: "
  bool libraryText;      // the line ends with the library's code and text
};

void ExpectOneSentence(const FailureCase& c) {
  SCOPED_TRACE(c.input);
  std::string dir = ScratchDir();
  std::string output = dir + "/out.txt";
  std::vector<std::string> argv = {HostTool(), "convert", c.input, output};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  auto result = RunProgram(argv);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(result.standardOutput, "");
  EXPECT_EQ(result.output.rfind("vantrel: " + c.sentence, 0), 0u) << result.output;
  EXPECT_EQ(Occurrences(result.output, "\n"), 1u) << "one line: " << result.output;
  EXPECT_EQ(result.output.find("conversion error"), std::string::npos) << "only with --verbose: " << result.output;
  if (c.libraryText) {
    argv.push_back("--verbose");
    auto verbose = RunProgram(argv);
    EXPECT_EQ(verbose.exitCode, 1) << verbose.output;
    EXPECT_EQ(verbose.output.rfind("vantrel: " + c.sentence, 0), 0u) << verbose.output;
    std::string answer = LibraryAnswer(verbose.output);
    EXPECT_EQ(answer.rfind("conversion error ", 0), 0u) << verbose.output;
    EXPECT_EQ(Occurrences(verbose.output, answer), 1u) << "the library's text once: " << verbose.output;
  }
  EXPECT_TRUE(FolderEntries(dir).empty()) << "nothing written";
}

TEST(HostMessages, InputsThatAreNoPdfs) {
  std::string dir = ScratchDir();
  std::string text = dir + "/notes.pdf";
  const char notes[] = "Shopping list\nmilk\neggs\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(text, notes, sizeof notes - 1));
  const FailureCase cases[] = {
      {dir + "/missing.pdf", {}, "cannot open " + dir + "/missing.pdf: there is no such file", false},
      {dir, {}, dir + " is a folder, not a PDF file", false},
      {text, {}, "cannot read " + text + ": it is not a PDF file", true},
  };
  for (const FailureCase& c : cases) ExpectOneSentence(c);
}

TEST(HostMessages, DamagedFilesSayWhatFailed) {
  // Every damaged file of the corpus either converts (repaired) or fails
  // with one sentence naming it and the library's answer once.
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    std::string dir = ScratchDir();
    auto result = RunProgram({HostTool(), "convert", CorpusPath(name), dir + "/out.txt", "--verbose"});
    if (result.exitCode == 0) {
      EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"out.txt"});
      continue;
    }
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("vantrel: cannot "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(CorpusPath(name)), std::string::npos) << "names the file: " << result.output;
    EXPECT_TRUE(FolderEntries(dir).empty());
    // An empty file is refused before the library is asked (see below).
    if (name == "dmg-empty.pdf") continue;
    std::string answer = LibraryAnswer(result.output);
    EXPECT_EQ(answer.rfind("conversion error ", 0), 0u) << result.output;
    EXPECT_EQ(Occurrences(result.output, answer), 1u) << result.output;
    EXPECT_TRUE(FolderEntries(dir).empty());
  }
}

// An empty input gets one sentence, whatever the command and route.
TEST(HostMessages, AnEmptyFileGetsOneSentenceEverywhere) {
  const std::string empty = CorpusPath("dmg-empty.pdf");
  const std::string sentence = "vantrel: cannot read " + empty + ": the file is empty\n";
  const std::string dir = ScratchDir();
  const std::vector<std::vector<std::string>> commands = {
      {"info", empty},
      {"convert", empty, dir + "/a.docx"},
      {"convert", empty, dir + "/a.hwpx"},
      {"convert", empty, dir + "/a.hwpx", "--engine", "iterator"},
      {"convert", empty, dir + "/a.txt", "--ocr"},
      {"save", empty, dir + "/a.pdf"},
      {"merge", empty, "-o", dir + "/b.pdf"},
      {"pages", empty, dir + "/c.pdf", "--rotate", "1:90"},
      {"fonts", empty},
      {"outline", empty},
      {"overlay", CorpusPath("tex-article.pdf"), empty, "-o", dir + "/d.pdf"},
  };
  for (std::vector<std::string> command : commands) {
    command.insert(command.begin(), HostTool());
    const auto result = RunProgram(command);
    EXPECT_EQ(result.exitCode, 1) << command[1] << ": " << result.output;
    EXPECT_EQ(result.output, sentence) << command[1];
  }
  EXPECT_TRUE(FolderEntries(dir).empty());
}

TEST(HostMessages, PasswordsMissingWrongAndRight) {
  for (const char* name : {"enc-rc4-40.pdf", "enc-aes-256.pdf"}) {
    std::string input = CorpusPath(name);
    const FailureCase cases[] = {
        {input, {}, input + " is protected by a password: give it with --password", true},
        {input, {"--password", "wrong"}, "wrong password for " + input + ": check the text given with --password", true},
        {input, {"--password", "wrong", "--engine", "ocr"}, "wrong password for " + input, true},
    };
    for (const FailureCase& c : cases) ExpectOneSentence(c);
    for (const char* password : {"user", "owner"}) {
      std::string out = ScratchDir() + "/out.txt";
      auto opened = RunProgram({HostTool(), "convert", input, out, "--password", password});
      EXPECT_EQ(opened.exitCode, 0) << password << ": " << opened.output;
      EXPECT_EQ(opened.standardError, "");
    }
  }
}

TEST(HostMessages, PdfOutputNeedsTheOcrEngine) {
  auto pdf = RunProgram({HostTool(), "convert", CorpusPath("rl-tables.pdf"), ScratchDir() + "/x.pdf"});
  EXPECT_EQ(pdf.exitCode, 2) << pdf.output;
  EXPECT_NE(pdf.output.find("needs --engine ocr"), std::string::npos) << pdf.output;
}

TEST(HostMessages, PagesPastTheEndAreUsageErrors) {
  // gs-manpage.pdf has 4 pages.
  for (const char* range : {"5", "7", "5-6", "5,6", "9-", "1-5", "2,5", "4-5"}) {
    SCOPED_TRACE(range);
    std::string dir = ScratchDir();
    auto result =
        RunProgram({HostTool(), "convert", CorpusPath("gs-manpage.pdf"), dir + "/out.txt", "--pages", range});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(CorpusPath("gs-manpage.pdf") + " has 4 pages"), std::string::npos) << result.output;
    EXPECT_TRUE(FolderEntries(dir).empty());
  }
  for (const char* range : {"4", "4-", "1-4", "3,1"}) {
    std::string out = ScratchDir() + "/out.txt";
    auto result = RunProgram({HostTool(), "convert", CorpusPath("gs-manpage.pdf"), out, "--pages", range});
    EXPECT_EQ(result.exitCode, 0) << range << ": " << result.output;
  }
}

TEST(HostMessagesHostile, APageTheDiskRefusesSaysWhyNotJustThatTheConversionFailed) {
  // The library reports the page's 10007 first and then 16 for the whole
  // conversion; the user is told the cause. The file size cap makes the
  // pictures of rl-images.pdf fail to write as on a full disk. Word and
  // PowerPoint hold their pictures in memory until the save, whose failure
  // is the conversion's 16; nothing is written either way.
  for (const char* format : {"docx", "pptx", "html", "epub", "rtf"}) {
    SCOPED_TRACE(format);
    std::string dir = ScratchDir();
    std::string output = dir + "/out." + format;
    vantrel::testing::ProgramResult result;
    vantrel::testing::ProgramResult verbose;
    {
      vantrel::testing::FileSizeLimit limit(4096);
      result = RunProgram({HostTool(), "convert", CorpusPath("rl-images.pdf"), output, "--quiet"});
      verbose = RunProgram({HostTool(), "convert", CorpusPath("rl-images.pdf"), output, "--quiet", "--verbose"});
    }
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const bool held = std::string(format) == "docx" || std::string(format) == "pptx";
    const std::string sentence = held ? "vantrel: converting " + CorpusPath("rl-images.pdf") + " to " + format + " failed"
                                      : "vantrel: cannot write a page to " + output + ": check free space";
    EXPECT_EQ(result.standardError, sentence + "\n");
    // The library's own code and text only with --verbose.
    EXPECT_EQ(verbose.standardError,
              sentence + (held ? " (conversion error 16: 转换失败)\n" : " (conversion error 10007: 写入页面失败)\n"));
    EXPECT_TRUE(FolderEntries(dir).empty()) << "nothing written";
  }
}

}  // namespace
