// A conversion ended mid-way by SIGTERM, SIGHUP or a second Ctrl-C leaves
// nothing in the output folder or in $TMPDIR.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::FolderEntries;
using vantrel::testing::HostTool;
using vantrel::testing::ProgramOptions;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

TEST(HostSignals, AStoppedRunLeavesNothingBehind) {
  const struct {
    std::vector<int> signals;
    int exitCode;
    const char* format;
  } cases[] = {
      {{SIGTERM}, 128 + SIGTERM, "images"},
      {{SIGHUP}, 128 + SIGHUP, "images"},
      {{SIGTERM}, 128 + SIGTERM, "docx"},
      {{SIGINT, SIGINT}, 130, "docx"},  // the first asks to cancel; the second ends it at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format + std::string(" ") + std::to_string(c.signals.front()));
    std::string dir = ScratchDir();
    std::string tmp = dir + "/tmp";
    mkdir(tmp.c_str(), 0700);
    ProgramOptions options;
    options.environment = {{"TMPDIR", tmp}};
    options.terminal = true;  // so that progress shows the run is under way
    options.interruptAfter = "%";
    options.signals = c.signals;
    std::string out = dir + (std::string(c.format) == "images" ? "/pages" : "/out.docx");
    auto result = RunProgram({HostTool(), "convert", CorpusPath("real/luatex.pdf"), out, "--format", c.format}, options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"tmp"}) << "no staged output";
    EXPECT_TRUE(FolderEntries(tmp).empty()) << "no temporary folders";
  }
}

}  // namespace
