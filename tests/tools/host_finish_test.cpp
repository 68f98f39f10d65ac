// `vantrel flatten` and `vantrel optimize` on real files against qpdf: no
// annotation left after flattening, a clean check and no unused object
// after optimising, and the usage errors of both.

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

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

TEST(HostFinish, FlattenLeavesNoAnnotationForQpdf) {
  const std::string out = Scratch("mu-flat.pdf");
  const auto run = RunProgram({HostTool(), "flatten", CorpusPath("mu-annots.pdf"), out, "--mode", "print"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
  EXPECT_EQ(json.find("\"/Type\": \"/Annot\""), std::string::npos);
  EXPECT_NE(json.find("\"pages\""), std::string::npos);
}

TEST(HostFinish, OptimizeChecksCleanWithNothingUnused) {
  const std::string out = Scratch("images-opt.pdf");
  const auto run = RunProgram({HostTool(), "optimize", CorpusPath("rl-images.pdf"), out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("median image resolution 96 ppi"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  const auto again = RunProgram({HostTool(), "optimize", out, Scratch("again.pdf"), "--unused"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("removed 0 unused objects"), std::string::npos) << again.output;
}

TEST(HostFinish, UsageErrorsAreExplained) {
  const std::string in = CorpusPath("mu-annots.pdf");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"flatten", in}, "flatten needs INPUT and OUTPUT"},
      {{"flatten", in, Scratch("x.pdf"), "--mode", "paper"}, "unknown --mode \"paper\""},
      {{"flatten", in, Scratch("x.pdf"), "--mode"}, "--mode needs a value"},
      {{"optimize", in, Scratch("x.pdf"), "--images", "0"}, "bad --images resolution"},
      {{"optimize", in, Scratch("x.pdf"), "--fast"}, "unknown optimize option"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
