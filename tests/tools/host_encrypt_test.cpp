// `vantrel encrypt` and `vantrel decrypt` against qpdf: the method, the
// passwords and the permissions qpdf --show-encryption reads, with the
// text kept; decrypt of the corpus's encrypted files gives files qpdf
// --check passes unencrypted, given the owner password only; a user
// password, no password and an existing output are refused.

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
using vantrel::testing::RunToolUncached;

// Loops that reuse one name write to one path again and again, so they pass --force to replace
// what the case before left there.
std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

// Runs uncached because the path is rewritten between cases while the command line stays the same,
// and a remembered answer would describe an earlier file. The exit code is dropped: a failed read
// shows up as text without the expected lines.
std::string Encryption(const std::string& path, const std::string& password) {
  return RunToolUncached({"qpdf", "--show-encryption", "--password=" + password, path}).output;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostEncrypt, QpdfReadsTheMethodPasswordsAndPermissions) {
  const std::string source = CorpusPath("lo-report.pdf");
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> shows;  // lines qpdf --show-encryption prints with the owner password
  };
  // The first case passes no options and so pins the defaults: AESv3 at revision 6 with full
  // printing. The others lower the method and take away one or two permissions each. "--print low"
  // must grant the low resolution and deny the high one, so both lines are looked for.
  const std::vector<Case> cases = {
      {{}, {"R = 6", "file encryption method: AESv3", "print high resolution: allowed"}},
      {{"--method", "aes-128", "--print", "low"}, {"R = 4", "file encryption method: AESv2",
                                                   "print low resolution: allowed", "print high resolution: not allowed"}},
      {{"--method", "rc4-128", "--change", "none", "--no-copy"},
       {"R = 3", "modify other: not allowed", "extract for any purpose: not allowed"}},
      {{"--method", "rc4-40", "--print", "none"}, {"R = 2", "print low resolution: not allowed"}},
  };
  for (const Case& c : cases) {
    // The front entry is the revision line, which differs in each case and so tells which one
    // failed.
    SCOPED_TRACE(c.shows.front());
    const std::string out = Scratch("locked.pdf");
    std::vector<std::string> argv = {HostTool(), "encrypt", source, "--owner", "s3cret", "--user", "reader", "-o", out,
                                     "--force"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const auto run = RunProgram(argv);
    // ASSERT leaves the test here, since the checks below could otherwise read the file of the
    // case before and pass on it.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string owner = Encryption(out, "s3cret");
    EXPECT_TRUE(Has(owner, "Supplied password is owner password")) << owner;
    for (const std::string& line : c.shows) EXPECT_TRUE(Has(owner, line)) << line << "\n" << owner;
    // The same file is read with the other password, which must be known as the user's and not as
    // a second owner's.
    EXPECT_TRUE(Has(Encryption(out, "reader"), "Supplied password is user password"));
    // With no password given qpdf tries the empty one, and "reader" is not empty, so the open must
    // fail.
    EXPECT_NE(RunToolUncached({"qpdf", "--check", out}).exitCode, 0) << "opens only with a password";
    EXPECT_EQ(RunToolUncached({"pdftotext", "-upw", "reader", out, "-"}).output,
              RunToolUncached({"pdftotext", source, "-"}).output);
  }
}

TEST(HostDecrypt, TheOwnerPasswordRemovesTheSecurity) {
  // All these files are opened with the same owner password, "owner", so the loop varies nothing
  // but the file.
  for (const char* name : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf",
                           "enc-aes-256-owneronly.pdf"}) {
    SCOPED_TRACE(name);
    const std::string source = CorpusPath(name);
    const std::string out = Scratch("open.pdf");
    const auto run = RunProgram({HostTool(), "decrypt", source, "--password", "owner", "-o", out, "--force"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole of standard output is compared, so an extra line or notice fails the test too.
    EXPECT_EQ(run.standardOutput, "wrote " + out + " without security\n");
    const auto check = RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Exit code 0 is not enough: qpdf also opens an encrypted file whose user password is empty.
    // This line is what shows the encryption gone.
    EXPECT_TRUE(Has(check.output, "File is not encrypted")) << check.output;
    EXPECT_EQ(RunToolUncached({"pdftotext", out, "-"}).output,
              RunToolUncached({"pdftotext", "-opw", "owner", source, "-"}).output);
  }
}

TEST(HostDecrypt, RefusesWithoutTheOwnerPassword) {
  const std::string source = CorpusPath("enc-rc4-128.pdf");
  const std::string out = Scratch("open.pdf");
  // No --force in this test: it counts on open.pdf not being there until the test writes it
  // itself.
  const auto user = RunProgram({HostTool(), "decrypt", source, "--password", "user", "-o", out});
  EXPECT_EQ(user.exitCode, 1) << user.output;
  EXPECT_TRUE(Has(user.output, "needs its owner password")) << user.output;
  const auto none = RunProgram({HostTool(), "decrypt", source, "-o", out});
  EXPECT_EQ(none.exitCode, 1) << none.output;
  // With no password at all the message names the option to add, not the kind of password that was
  // wrong.
  EXPECT_TRUE(Has(none.output, "--password")) << none.output;
  // This has to stay ahead of the WriteFileBytes call below, which puts bytes at the same path.
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(out).empty()) << "nothing written";
  // Encrypting a file that is already encrypted would replace its security, so it asks for the
  // owner password just as decrypt does.
  const auto reencrypt = RunProgram({HostTool(), "encrypt", source, "--password", "user", "--owner", "x", "-o", out});
  EXPECT_EQ(reencrypt.exitCode, 1) << reencrypt.output;
  EXPECT_TRUE(Has(reencrypt.output, "needs its owner password")) << reencrypt.output;
  // Four known bytes stand in for a user's file; finding four afterwards shows that the refused
  // run did not write over them.
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(out, "keep", 4));
  const std::string plain = CorpusPath("lo-report.pdf");
  const auto existing = RunProgram({HostTool(), "encrypt", plain, "--owner", "o", "-o", out});
  EXPECT_EQ(existing.exitCode, 1) << existing.output;
  EXPECT_EQ(vantrel::testing::ReadFileBytes(out).size(), 4u);
  // Each entry is the arguments after the program name and a part of the message. The fourth one
  // shows that --force lets an output be replaced but not the input itself.
  vantrel::testing::ExpectUsageErrors({
      {{"encrypt", plain, "-o", Scratch("x.pdf")}, "encrypt needs --owner PASSWORD"},
      {{"encrypt", plain, "--owner", "o", "--method", "des", "-o", Scratch("x.pdf")}, "unknown --method \"des\""},
      {{"encrypt", plain, "--owner", "o", "--print", "7", "-o", Scratch("x.pdf")}, "unknown --print \"7\""},
      {{"encrypt", plain, "--owner", "o", "-o", plain, "--force"}, "is the input file itself"},
      {{"decrypt", plain}, "the output is named with -o OUT"},
      {{"decrypt", plain, "-o", Scratch("x.pdf"), "--user", "u"}, "unknown decrypt option \"--user\""},
  });
}

}  // namespace
