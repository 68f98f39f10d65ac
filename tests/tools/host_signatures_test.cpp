// `vantrel sign-field`, `vantrel signatures` and `vantrel copy-widget`:
// a placeholder signature field made on rl-form with the spans a signer
// writes into, the listing of its state, and rl-form's email widget copied
// into lo-report as qpdf sees it; refused names and fields fail clearly.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(HostSignatures, PlaceholderFieldIsMadeAndListed) {
  const std::string output = vantrel::testing::ScratchDir() + "/sign-field.pdf";
  const auto made = RunProgram({HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Approval", "--size", "64"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  unsigned long long rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
  const size_t line = made.standardOutput.find("ByteRange value at ");
  ASSERT_NE(line, std::string::npos) << made.standardOutput;
  ASSERT_EQ(std::sscanf(made.standardOutput.c_str() + line, "ByteRange value at %llu, %llu bytes\nContents value at %llu, %llu bytes",
                        &rangeAt, &rangeLength, &contentsAt, &contentsLength),
            4);
  const std::string file = ReadText(output);
  EXPECT_EQ(file.substr(rangeAt, rangeLength), " (" + std::string(36, ' ') + ") ");
  EXPECT_EQ(file.substr(contentsAt, contentsLength), " (" + std::string(64, '0') + ") ");
  const auto listed = RunProgram({HostTool(), "signatures", output});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  EXPECT_EQ(listed.standardOutput, "Approval: placeholder, not signed yet\n");
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--check", output});
  EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;

  // A name another kind of field has, and sizes out of range.
  const std::string refused = vantrel::testing::ScratchDir() + "/sign-field-refused.pdf";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "email"},
        std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "S", "--size", "0"},
        std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "S", "--size", "99999999"}}) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto run = RunProgram(argv);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.output.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST(HostSignatures, WidgetCopiedIntoAnotherDocument) {
  const std::string output = vantrel::testing::ScratchDir() + "/copy-widget.pdf";
  const auto run = RunProgram({HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "email", CorpusPath("lo-report.pdf"), output});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", output});
  EXPECT_NE(qpdf.output.find("\"fullname\": \"email\""), std::string::npos) << qpdf.output;
  EXPECT_NE(qpdf.output.find("someone@example.org"), std::string::npos);
  EXPECT_EQ(ReadText(output).find("FIELD_NAME_PROXY"), std::string::npos);
  const auto missing = RunProgram({HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "nothing",
                                   CorpusPath("lo-report.pdf"), output + ".x"});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("no widget of field \"nothing\""), std::string::npos) << missing.output;
  const auto listed = RunProgram({HostTool(), "signatures", CorpusPath("lo-report.pdf")});
  EXPECT_EQ(listed.standardOutput, "no signature fields\n");
}

// A --page past the end names the file's page count; page 0 is a usage
// error; nothing is written.
TEST(HostSignatures, PagesPastTheEndAreRefusedWithTheCount) {
  const std::string output = vantrel::testing::ScratchDir() + "/never.pdf";
  const struct {
    std::vector<std::string> argv;
    int exitCode;
    std::string says;
  } cases[] = {
      {{HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Sig", "--page", "9"},
       1,
       "--page 9 asks for page 9 of " + CorpusPath("rl-form.pdf") + ", but it has 1 page"},
      {{HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "email", CorpusPath("lo-report.pdf"), output, "--page",
        "7"},
       1,
       "--page 7 asks for page 7 of " + CorpusPath("lo-report.pdf") + ", but it has 3 pages"},
      {{HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Sig", "--page", "0"},
       2,
       "--page takes a page number from 1"},
  };
  for (const auto& c : cases) {
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

}  // namespace
