// The example host build/bin/vantrel, run as a user runs it.

#include <gtest/gtest.h>
#include <sys/stat.h>


#include "tests/tools/run_program.h"
#include "tests/support/oracle.h"
#include "tests/support/pattern_match.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::MatchesPattern;
using vantrel::testing::RunProgram;

// Until every layer of a conversion exists, a step may be refused: the host
// must then say in one line what failed (the library's code only with
// --verbose).
bool IsRefusalReport(const vantrel::testing::ProgramResult& result) {
  // [^\n]+ cannot cross a line break, so the text after the prefix has to be non-empty and end
  // with its own line. Exit codes 2 and 3 do not count as a refusal.
  return result.exitCode == 1 &&
         MatchesPattern(result.output, "^vantrel: [^\n]+\n$");
}

TEST(HostTool, InfoPrintsThePageCountOrTheLibrarysRefusal) {
  std::string pdf = vantrel::testing::CorpusPath("rl-text-lists.pdf");
  auto result = RunProgram({HostTool(), "info", pdf});
  // Either outcome passes, but each is held to its own rule: a success must agree with pdfinfo,
  // and a failure must be a proper one-line report.
  if (result.exitCode == 0) {
    auto info = vantrel::testing::RunTool({"pdfinfo", pdf});
    size_t at = info.output.find("Pages:");
    // Without this stop, npos + 6 would wrap round to 5 and the number would be read from the
    // wrong place.
    ASSERT_NE(at, std::string::npos) << info.output;
    // "Pages:" is six characters long. stoi skips the padding after it and stops at the line's
    // end, so "Pages:     12" becomes "12".
    std::string pages = std::to_string(std::stoi(info.output.substr(at + 6)));
    // The closing newline keeps a count of 1 from matching "pages: 12".
    EXPECT_NE(result.output.find("pages: " + pages + "\n"), std::string::npos) << result.output;
  } else {
    EXPECT_TRUE(IsRefusalReport(result)) << result.output;
  }
}

TEST(HostTool, ConvertWritesTheOutputOrReportsTheLibrarysRefusal) {
  std::string out = vantrel::testing::ScratchDir() + "/x.docx";
  auto result = RunProgram({HostTool(), "convert", vantrel::testing::SourcePath("examples/sample.pdf"), out});
  if (result.exitCode == 0) {
    // Zeroed first, so if stat fails the size check below sees 0 and fails too.
    struct stat info {};
    EXPECT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);
  } else {
    EXPECT_TRUE(IsRefusalReport(result)) << result.output;
  }
}

TEST(HostTool, UsageErrorsExitWithTwo) {
  // No in.pdf is made here: each row has to be refused for its arguments alone. The thread counts
  // 0 and 257 lie outside the accepted range on either side, and "4x" and "96x" show that a number
  // followed by other characters is refused, not cut short.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"convert", "in.pdf"},
      {"convert", "in.pdf", "out.unknown"},
      {"convert", "in.pdf", "out.docx", "--format", "bogus"},
      {"convert", "in.pdf", "out.docx", "--pages", "3-1"},
      {"convert", "in.pdf", "out.docx", "--pages", "0"},
      {"convert", "in.pdf", "out.docx", "--password"},
      {"convert", "in.pdf", "out.docx", "--colour"},
      {"info"},
      {"info", "in.pdf", "--pages", "1"},
      {"convert", "in.pdf", "out", "--format", "images", "--engine", "ocr"},
      {"convert", "in.pdf", "out", "--format", "images", "--dpi", "0"},
      {"convert", "in.pdf", "out", "--format", "images", "--dpi", "96x"},
      {"convert", "in.pdf", "out", "--format", "images", "--image-format", "webp"},
      {"convert", "in.pdf", "out.docx", "--dpi", "150"},
      {"info", "in.pdf", "--dpi", "150"},
      {"convert", "in.pdf", "out.docx", "--threads", "0"},
      {"convert", "in.pdf", "out.docx", "--threads", "257"},
      {"convert", "in.pdf", "out.docx", "--threads", "4x"},
      {"info", "in.pdf", "--threads", "2"},
  };
  for (const auto& args : cases) {
    // The first row adds nothing, so the host is also run with no arguments at all.
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto result = RunProgram(argv);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output.rfind("vantrel: ", 0), 0u) << result.output;
  }
  // Help is answered with 0 although INPUT and OUTPUT are missing, while "convert in.pdf" without
  // an output is a usage error above.
  auto help = RunProgram({HostTool(), "convert", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("vantrel convert INPUT -o OUTPUT"), std::string::npos);
}

TEST(HostTool, WithoutTheLibraryBesideItExitsWithThree) {
  std::string copy = vantrel::testing::ScratchDir() + "/vantrel";
  // Only the executable is copied into the scratch folder, so the library is not beside the copy
  // when it starts.
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(HostTool());
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(copy, bytes.data(), bytes.size()));
  // The copied bytes carry no file mode, and the copy needs execute permission to be started.
  chmod(copy.c_str(), 0755);
  auto result = RunProgram({copy, "info", "in.pdf"});
  // 3 is kept apart from 1 for a refused file and 2 for a usage error. As in.pdf is not made here
  // either, the missing library has to be what gets reported.
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_NE(result.output.find("libvantrel.so"), std::string::npos) << result.output;
}

}  // namespace
