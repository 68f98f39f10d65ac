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

// Each signal comes after a given number of progress steps, so that it
// meets the run at many points: while a page is read, while one is written,
// between pages. Whatever the point, the program ends with the signal's
// code and nothing of the run is left.
TEST(HostSignals, AStoppedRunLeavesNothingBehind) {
  const struct {
    std::vector<int> signals;
    int exitCode;
    const char* format;
    size_t afterSteps;
  } cases[] = {
      {{SIGTERM}, 128 + SIGTERM, "images", 1},
      {{SIGTERM}, 128 + SIGTERM, "images", 2},
      {{SIGTERM}, 128 + SIGTERM, "images", 3},
      {{SIGTERM}, 128 + SIGTERM, "images", 8},
      {{SIGTERM}, 128 + SIGTERM, "images", 25},
      {{SIGHUP}, 128 + SIGHUP, "images", 1},
      {{SIGTERM}, 128 + SIGTERM, "docx", 1},
      {{SIGTERM}, 128 + SIGTERM, "docx", 2},
      {{SIGTERM}, 128 + SIGTERM, "docx", 3},
      {{SIGTERM}, 128 + SIGTERM, "docx", 8},
      {{SIGTERM}, 128 + SIGTERM, "docx", 25},
      {{SIGHUP}, 128 + SIGHUP, "docx", 4},
      // The first asks to cancel; the second ends it at once, also when the
      // cancelled run is already ending.
      {{SIGINT, SIGINT}, 130, "docx", 1},
      {{SIGINT, SIGINT}, 130, "images", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format + std::string(" signal ") + std::to_string(c.signals.front()) + " after step " +
                 std::to_string(c.afterSteps));
    std::string dir = ScratchDir();
    std::string tmp = dir + "/tmp";
    mkdir(tmp.c_str(), 0700);
    ProgramOptions options;
    options.environment = {{"TMPDIR", tmp}};
    options.terminal = true;  // so that progress shows the run is under way
    options.interruptAfter = "%";
    options.interruptAfterCount = c.afterSteps;
    options.signals = c.signals;
    std::string out = dir + (std::string(c.format) == "images" ? "/pages" : "/out.docx");
    auto result = RunProgram({HostTool(), "convert", CorpusPath("real/luatex.pdf"), out, "--format", c.format}, options);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"tmp"}) << "no staged output";
    EXPECT_TRUE(FolderEntries(tmp).empty()) << "no temporary folders";
  }
}

}  // namespace
