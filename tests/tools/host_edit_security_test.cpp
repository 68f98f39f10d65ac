// The editing commands on encrypted files: an output written with the
// user password (or none, for a file with only an owner password) keeps the
// source's method, permissions and passwords as qpdf shows them; a change
// the permissions forbid is refused by name unless the owner password is
// given; an output that is one of the inputs is refused and the input
// keeps its bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

// One editing command: its arguments after INPUT OUTPUT, and the
// permission its change needs.
struct Edit {
  const char* command;
  std::vector<std::string> arguments;
  const char* permission;
};

std::vector<Edit> Edits(const std::string& scratch) {
  const std::string note = scratch + "/note.txt";
  vantrel::testing::WriteFileBytes(note, "a note\n", 7);
  return {
      {"pages", {"--rotate", "1:90"}, "assemble"},
      {"stamp", {"--text", "DRAFT"}, "modify"},
      {"annots", {"--add", "Text", "--page", "1", "--rect", "10,10,50,50", "--text", "hi"}, "annotate"},
      {"flatten", {}, "modify"},
      {"redact", {"--area", "1:10,10,50,50"}, "modify"},
      {"optimize", {"--unused"}, "modify"},
      {"attach", {note}, "modify"},
      {"toc", {}, "assemble"},
      {"edit-text", {"--page", "1", "--at", "100,100", "--insert", "Hello"}, "modify"},
      {"sanitize", {"--links"}, "modify"},
      {"overlay", {CorpusPath("rl-text-lists.pdf")}, "modify"},
  };
}

vantrel::testing::ProgramResult RunEdit(const Edit& edit, const std::string& input, const std::string& output,
                                        const std::string& password) {
  std::vector<std::string> argv = {HostTool(), edit.command, input, "-o", output};
  argv.insert(argv.end(), edit.arguments.begin(), edit.arguments.end());
  if (!password.empty()) argv.insert(argv.end(), {"--password", password});
  return RunProgram(argv);
}

std::string Encryption(const std::string& path, const std::string& password) {
  return RunToolUncached({"qpdf", "--show-encryption", "--password=" + password, path}).output;
}

// Checks that `output` has the security of `source` opened with `password`
// and still opens with the owner password as the owner.
void ExpectSourceSecurity(const std::string& output, const std::string& source, const std::string& password) {
  const std::string shown = Encryption(output, password);
  EXPECT_NE(shown.find("R = "), std::string::npos) << shown;
  EXPECT_EQ(shown, RunTool({"qpdf", "--show-encryption", "--password=" + password, source}).output);
  EXPECT_NE(Encryption(output, "owner").find("Supplied password is owner password"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=" + password, output}).exitCode, 0);
}

TEST(HostEditSecurity, EditsWithTheUserPasswordKeepTheSourcesSecurity) {
  const std::string scratch = ScratchDir();
  const std::string output = scratch + "/edited.pdf";
  for (const Edit& edit : Edits(scratch)) {
    for (const char* name : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
      SCOPED_TRACE(std::string(edit.command) + " " + name);
      unlink(output.c_str());
      const auto run = RunEdit(edit, CorpusPath(name), output, "user");
      ASSERT_EQ(run.exitCode, 0) << run.output;
      ExpectSourceSecurity(output, CorpusPath(name), "user");
    }
  }
}

TEST(HostEditSecurity, OwnerPasswordOnlyFilesAreNeverWrittenUnencrypted) {
  const std::string scratch = ScratchDir();
  const std::string output = scratch + "/edited.pdf";
  // This file denies only high-resolution printing: edits are written with
  // its security (edit-text and toc need text and an outline it lacks).
  const std::string allowing = CorpusPath("enc-rc4-128-owneronly.pdf");
  for (const Edit& edit : Edits(scratch)) {
    if (std::string(edit.command) == "edit-text" || std::string(edit.command) == "toc") continue;
    SCOPED_TRACE(edit.command);
    unlink(output.c_str());
    const auto run = RunEdit(edit, allowing, output, "");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSourceSecurity(output, allowing, "");
  }
  // This one denies every change: each is refused by its permission, and an
  // existing output keeps its bytes; the owner password allows it and the
  // output keeps the security all the same.
  const std::string denying = CorpusPath("enc-aes-256-owneronly.pdf");
  const std::string existing = "an earlier output\n";
  for (const Edit& edit : Edits(scratch)) {
    SCOPED_TRACE(edit.command);
    vantrel::testing::WriteFileBytes(output, existing.data(), existing.size());
    const auto refused = RunEdit(edit, denying, output, "");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("the document's permissions do not allow"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find(std::string("(") + edit.permission + "); give the owner password with --password"),
              std::string::npos)
        << refused.output;
    const std::vector<uint8_t> kept = ReadFileBytes(output);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), existing);
  }
  for (const char* command : {"pages", "annots", "stamp"}) {
    for (const Edit& edit : Edits(scratch)) {
      if (std::string(edit.command) != command) continue;
      SCOPED_TRACE(std::string(command) + " --password owner");
      unlink(output.c_str());
      const auto run = RunEdit(edit, denying, output, "owner");
      ASSERT_EQ(run.exitCode, 0) << run.output;
      ExpectSourceSecurity(output, denying, "");
    }
  }
}

// A form whose permissions allow changing the contents but not filling in
// fields, annotating or assembling: each change goes by its own bit, and
// the owner password allows them all.
TEST(HostEditSecurity, EachChangeNeedsItsOwnPermission) {
  const std::string scratch = ScratchDir();
  const std::string form = scratch + "/form-aes128.pdf";
  ASSERT_EQ(RunToolUncached({"qpdf", "--encrypt", "user", "owner", "128", "--use-aes=y", "--form=n",
                             "--annotate=n", "--assemble=n", "--", CorpusPath("rl-form.pdf"), form})
                .exitCode,
            0);
  const std::string output = scratch + "/changed.pdf";
  struct Case {
    std::vector<std::string> arguments;  // after the command's INPUT OUTPUT
    const char* refusedFor;              // empty: allowed
  };
  const std::vector<std::pair<std::string, Case>> cases = {
      {"fill", {{"email=x"}, "fill"}},
      {"annots", {{"--add", "Text", "--page", "1", "--rect", "10,10,50,50"}, "annotate"}},
      {"pages", {{"--rotate", "1:90"}, "assemble"}},
      {"stamp", {{"--text", "DRAFT"}, ""}},
  };
  for (const auto& [command, c] : cases) {
    for (const char* password : {"user", "owner"}) {
      SCOPED_TRACE(command + " --password " + password);
      unlink(output.c_str());
      std::vector<std::string> argv = {HostTool(), command, form, output};
      argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
      argv.insert(argv.end(), {"--password", password});
      const auto run = RunProgram(argv);
      if (*c.refusedFor && std::string(password) == "user") {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string("(") + c.refusedFor + ")"), std::string::npos) << run.output;
        EXPECT_NE(access(output.c_str(), F_OK), 0);
        continue;
      }
      ASSERT_EQ(run.exitCode, 0) << run.output;
      ExpectSourceSecurity(output, form, "user");
    }
  }
}

// Each page file of split has the input's security.
TEST(HostEditSecurity, SplitPagesKeepTheSourcesSecurity) {
  const std::string scratch = ScratchDir();
  for (const auto& [name, password] : {std::pair<std::string, std::string>{"enc-rc4-128.pdf", "user"},
                                       {"enc-aes-256.pdf", "user"}, {"enc-aes-256-owneronly.pdf", ""}}) {
    SCOPED_TRACE(name);
    const std::string folder = scratch + "/" + name + ".pages";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    std::vector<std::string> argv = {HostTool(), "split", CorpusPath(name), folder + "/page-%d.pdf"};
    if (!password.empty()) argv.insert(argv.end(), {"--password", password});
    const auto run = RunProgram(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& page : vantrel::testing::FolderEntries(folder)) {
      SCOPED_TRACE(page);
      ExpectSourceSecurity(folder + "/" + page, CorpusPath(name), password);
    }
    EXPECT_FALSE(vantrel::testing::FolderEntries(folder).empty());
  }
}

TEST(HostEditSecurity, AnOutputThatIsASecondInputIsRefused) {
  const std::string scratch = ScratchDir();
  const std::string first = scratch + "/first.pdf";
  const std::string second = scratch + "/second.pdf";
  const std::string form = scratch + "/form.pdf";
  const std::string link = scratch + "/link.pdf";
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"rl-text-lists.pdf", first},
                                 {"qpdf-objstm.pdf", second}, {"rl-form.pdf", form}}) {
    const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath(from));
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(to, bytes.data(), bytes.size()));
  }
  ASSERT_EQ(symlink(second.c_str(), link.c_str()), 0);
  const std::string host = HostTool();
  struct Case {
    std::vector<std::string> argv;
    std::string victim;  // the input that is also the output
  };
  const std::vector<Case> cases = {
      {{host, "merge", first, second, "-o", second}, second},
      {{host, "merge", first, second + ":1", "-o", second}, second},
      {{host, "overlay", first, second, "-o", second}, second},
      {{host, "overlay", first, second, "-o", link}, second},
      {{host, "stamp", first, second, "--pdf", second}, second},
      {{host, "stamp", first, second, "--pdf", second + ":1"}, second},
      {{host, "stamp", first, second, "--image", second}, second},
      {{host, "attach", first, second, "-o", second}, second},
      {{host, "attach", first, second, "-o", link}, second},
      {{host, "copy-widget", form, "email", first, "-o", form}, form},
      {{host, "copy-widget", form, "email", first, "-o", first}, first},
      {{host, "save", first, first, "--force"}, first},
  };
  for (const Case& c : cases) {
    std::string label;
    for (size_t i = 1; i < c.argv.size(); ++i) label += c.argv[i] + " ";
    SCOPED_TRACE(label);
    const std::vector<uint8_t> before = ReadFileBytes(c.victim);
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("give the output another name"), std::string::npos) << run.output;
    EXPECT_TRUE(ReadFileBytes(c.victim) == before);
  }
}

}  // namespace

// compare's side-by-side file holds both documents' pages: it keeps the old
// document's security (the new one's when only that is encrypted), and an
// encrypted new document that would lose its own security needs the owner
// password.
TEST(HostEditSecurity, SideBySideComparisonsKeepTheSecurity) {
  const std::string scratch = ScratchDir();
  const std::string output = scratch + "/side.pdf";
  const std::string plain = CorpusPath("rl-text-lists.pdf");
  const std::string aes128 = CorpusPath("enc-aes-128.pdf");
  // Another document under other security with the same passwords.
  const std::string aes256 = scratch + "/text-aes256.pdf";
  ASSERT_EQ(RunToolUncached({"qpdf", "--encrypt", "user", "owner", "256", "--", plain, aes256}).exitCode, 0);
  struct Case {
    std::string oldFile, newFile, password;
    std::string keptFrom;  // empty: refused
  };
  const std::vector<Case> cases = {
      {CorpusPath("enc-aes-256.pdf"), plain, "user", CorpusPath("enc-aes-256.pdf")},
      {plain, aes128, "user", aes128},
      {aes128, aes256, "user", ""},
      {aes128, aes256, "owner", aes128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldFile + " " + c.newFile + " " + c.password);
    unlink(output.c_str());
    const auto run =
        RunProgram({HostTool(), "compare", c.oldFile, c.newFile, "--out", output, "--password", c.password});
    if (c.keptFrom.empty()) {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      EXPECT_NE(run.output.find("give its owner password with --password"), std::string::npos) << run.output;
      EXPECT_NE(access(output.c_str(), F_OK), 0);
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSourceSecurity(output, c.keptFrom, "user");
  }
}
