// The example host in pipes, logs and terminals: progress only on a
// terminal and only on standard error, --quiet silent on success, the
// result line on standard output, --version and --help.

#include <gtest/gtest.h>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::ProgramOptions;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

TEST(HostTerminal, PipesAndLogsGetNoProgress) {
  // `vantrel convert IN OUT | cat` and `2>log`: both streams are pipes here.
  for (const char* name : {"out.docx", "out.txt", "pages"}) {
    // The trace names the output in each failure message, since the three cases share the same
    // checks.
    SCOPED_TRACE(name);
    std::string out = ScratchDir() + "/" + name;
    std::vector<std::string> argv = {HostTool(), "convert", CorpusPath("lo-report.pdf"), out};
    // The other two names carry an extension and convert without a format option. "pages" has
    // none, so its format is spelled out.
    if (std::string(name) == "pages") argv.insert(argv.end(), {"--format", "images"});
    auto result = RunProgram(argv);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A carriage return is what each progress update starts with in the terminal test below, so
    // finding none means no update was printed.
    EXPECT_EQ(result.output.find('\r'), std::string::npos);
    // Compared whole: the path appears exactly as it was given on the command line, followed by
    // one newline and nothing else.
    EXPECT_EQ(result.standardOutput, "wrote " + out + "\n");
    EXPECT_EQ(result.standardError, "");
  }
}

TEST(HostTerminal, ATerminalGetsOneUpdatingLineOnStandardError) {
  ProgramOptions terminal;
  // The one difference from the piped runs above. Both runs of this test use it, so the quiet run
  // is held to silence under the same condition that makes the first one draw progress.
  terminal.terminal = true;
  std::string out = ScratchDir() + "/out.docx";
  auto result = RunProgram({HostTool(), "convert", CorpusPath("lo-report.pdf"), out}, terminal);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The text is searched for, not compared whole, because earlier updates stand in the same
  // stream. "3 of 3" relies on lo-report.pdf having three pages.
  EXPECT_NE(result.standardError.find("\r100.0%  page 3 of 3"), std::string::npos) << result.standardError;
  EXPECT_EQ(result.standardError.find('\n'), std::string::npos) << "one line, cleared at the end";
  EXPECT_EQ(result.standardOutput, "wrote " + out + "\n");

  // Writes to the same path as the run above, so the file already exists here and the conversion
  // must still succeed.
  auto quiet = RunProgram({HostTool(), "convert", CorpusPath("lo-report.pdf"), out, "--quiet"}, terminal);
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output, "");
}

TEST(HostTerminal, QuietPrintsNothingOnSuccessButStillReportsFailures) {
  std::string dir = ScratchDir();
  auto scan = RunProgram({HostTool(), "convert", CorpusPath("scan-jpeg.pdf"), dir + "/scan.txt", "--quiet"});
  EXPECT_EQ(scan.exitCode, 0);
  EXPECT_EQ(scan.output, "") << "no hint either";
  // The OCR engine's own notices and traces stay out of a quiet run too.
  auto recognised = RunProgram({HostTool(), "convert", CorpusPath("scan-jpeg.pdf"), dir + "/ocr.txt", "--ocr", "--quiet"});
  EXPECT_EQ(recognised.exitCode, 0) << recognised.output;
  EXPECT_EQ(recognised.output, "");
  // No password is given for the encrypted file. The command line itself is well formed, so the
  // exit code is 1 and not the 2 of a usage error.
  auto failed = RunProgram({HostTool(), "convert", CorpusPath("enc-aes-128.pdf"), dir + "/x.txt", "--quiet"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.standardError.find("give it with --password"), std::string::npos) << failed.output;
}

TEST(HostTerminal, VersionAndHelp) {
  auto version = RunProgram({HostTool(), "--version"});
  EXPECT_EQ(version.exitCode, 0) << version.output;
  // rfind with position 0 can only match at the very start, so this is a "starts with" check.
  EXPECT_EQ(version.standardOutput.rfind("vantrel 0.", 0), 0u) << version.output;
  // The leading newline pins the library's version to the start of a later line. These three
  // checks expect major version 0, so a move to 1 has to change them all.
  EXPECT_NE(version.standardOutput.find("\nlibvantrel 0."), std::string::npos) << version.output;
  EXPECT_NE(version.standardOutput.find("/libvantrel.so.0."), std::string::npos) << version.output;

  auto help = RunProgram({HostTool(), "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part : {"--quiet", "--force", "--verbose", "--version", "-o OUTPUT"})
    EXPECT_NE(help.standardOutput.find(part), std::string::npos) << part;
  auto convert = RunProgram({HostTool(), "convert", "--help"});
  EXPECT_EQ(convert.exitCode, 0);
  for (const char* part : {"eng English", "deu German", "chi_sim Chinese", "jpn Japanese", "kor Korean",
                           "ocr (the OCR engine recognises and exports the whole file: html, txt)"})
    EXPECT_NE(convert.standardOutput.find(part), std::string::npos) << part;
}

}  // namespace
