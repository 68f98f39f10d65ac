// The example host build/bin/vantrel, run as a user runs it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "tests/lib/run_program.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunProgram;

std::string Tool() { return vantrel::testing::BinaryDir() + "/bin/vantrel"; }

// Until every layer of a conversion exists, a step is refused with the
// library's own code: the host must then name the step and the code.
bool IsRefusalReport(const vantrel::testing::ProgramResult& result) {
  static const std::regex report(
      "vantrel: [A-Za-z ]+ failed: (error 0x[0-9A-F]{8} \\([a-z ,-]+\\)|conversion error [0-9]+)");
  return result.exitCode == 1 && std::regex_search(result.output, report);
}

TEST(HostTool, InfoPrintsThePageCountOrTheLibrarysRefusal) {
  std::string pdf = vantrel::testing::CorpusPath("rl-text-lists.pdf");
  auto result = RunProgram({Tool(), "info", pdf});
  if (result.exitCode == 0) {
    auto info = vantrel::testing::RunTool({"pdfinfo", pdf});
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info.output, pages, std::regex("Pages:\\s+([0-9]+)")));
    EXPECT_NE(result.output.find("pages: " + pages[1].str()), std::string::npos) << result.output;
  } else {
    EXPECT_TRUE(IsRefusalReport(result)) << result.output;
  }
}

TEST(HostTool, ConvertWritesTheOutputOrReportsTheLibrarysRefusal) {
  std::string out = vantrel::testing::ScratchDir() + "/x.docx";
  auto result = RunProgram({Tool(), "convert", vantrel::testing::SourcePath("examples/sample.pdf"), out});
  if (result.exitCode == 0) {
    struct stat info {};
    EXPECT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);
  } else {
    EXPECT_TRUE(IsRefusalReport(result)) << result.output;
  }
}

TEST(HostTool, UsageErrorsExitWithTwo) {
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
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {Tool()};
    argv.insert(argv.end(), args.begin(), args.end());
    auto result = RunProgram(argv);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output.rfind("vantrel: ", 0), 0u) << result.output;
  }
  auto help = RunProgram({Tool(), "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("vantrel convert INPUT OUTPUT"), std::string::npos);
}

TEST(HostTool, WithoutTheLibraryBesideItExitsWithThree) {
  std::string copy = vantrel::testing::ScratchDir() + "/vantrel";
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(Tool());
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(copy, bytes.data(), bytes.size()));
  chmod(copy.c_str(), 0755);
  auto result = RunProgram({copy, "info", "in.pdf"});
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_NE(result.output.find("libvantrel.so"), std::string::npos) << result.output;
}

}  // namespace
