// What the example host does with the output's name: never the input
// itself, a read-only file only with --force (keeping its permissions), a
// missing folder said plainly, folder outputs only under new names, and
// nothing left under any name when it refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::FolderEntries;
using vantrel::testing::HostTool;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

// Checks how the host treats the name it is told to write to, using real files, links and
// permissions in scratch folders. Each test prepares a folder, runs convert once or more, and then
// looks at the exit code, the message and what the folder holds. Listing the folder matters as
// much as reading the output, since a temporary file left beside it shows up there. Copy and Text
// are the helpers for preparing and reading files; Copy reports failure for an empty source as
// well as for a failed write.
bool Copy(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes = ReadFileBytes(from);
  return !bytes.empty() && vantrel::testing::WriteFileBytes(to, bytes.data(), bytes.size());
}

std::string Text(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(HostOutput, TheInputIsNeverItsOwnOutput) {
  // The same file by another name: the path itself, through ./, a symbolic
  // link and a hard link.
  const struct {
    const char* output;
    const char* how;  // "", "symlink" or "hardlink"
  } cases[] = {{"in.pdf", ""}, {"./in.pdf", ""}, {"link.pdf", "symlink"}, {"hard.pdf", "hardlink"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    std::string dir = ScratchDir();
    std::string input = dir + "/in.pdf";
    // The test works on a copy, so a host that did overwrite its input would not damage the
    // corpus.
    ASSERT_TRUE(Copy(CorpusPath("rl-text-lists.pdf"), input));
    std::string output = dir + "/" + c.output;
    if (std::string(c.how) == "symlink") {
      // The link is made after the input, and both link kinds add a second name to the folder. A
      // symbolic link has its own inode and must be followed to be recognised, while a hard link
      // shares the input's inode.
      ASSERT_EQ(symlink(input.c_str(), output.c_str()), 0);
    } else if (std::string(c.how) == "hardlink") {
      ASSERT_EQ(link(input.c_str(), output.c_str()), 0);
    }
    // The output names end in .pdf, so the format has to be stated.
    auto result = RunProgram({HostTool(), "convert", input, output, "--format", "txt"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("is the input file itself"), std::string::npos) << result.output;
    EXPECT_EQ(ReadFileBytes(input), ReadFileBytes(CorpusPath("rl-text-lists.pdf"))) << "the source is untouched";
    // The plain path and the ./ form leave one entry, in.pdf; the link cases leave two.
    EXPECT_EQ(FolderEntries(dir).size(), std::string(c.how).empty() ? 1u : 2u) << "nothing staged is left";
  }
}

TEST(HostOutput, AReadOnlyFileIsReplacedOnlyWithForce) {
  std::string dir = ScratchDir();
  std::string output = dir + "/out.txt";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(output, "keep\n", 5));
  ASSERT_EQ(chmod(output.c_str(), 0444), 0);
  auto refused = RunProgram({HostTool(), "convert", CorpusPath("rl-text-lists.pdf"), output});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  // The whole output is compared here, so a further line of any kind would fail the test.
  EXPECT_EQ(refused.output, "vantrel: " + output + " is read-only; it is replaced only with --force\n");
  EXPECT_EQ(Text(output), "keep\n");
  // The listing is compared by name, which would reveal a staged file left behind after the
  // refusal.
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"out.txt"});

  auto forced = RunProgram({HostTool(), "convert", CorpusPath("rl-text-lists.pdf"), output, "--force"});
  EXPECT_EQ(forced.exitCode, 0) << forced.output;
  std::string words = vantrel::testing::RunTool({"pdftotext", CorpusPath("rl-text-lists.pdf"), "-"}).output;
  // The first word of pdftotext's output is enough to tell the new text from "keep", and it avoids
  // comparing two programs' line layout.
  std::string first = words.substr(0, words.find_first_of(" \n"));
  EXPECT_NE(Text(output).find(first), std::string::npos) << "the conversion replaced it";
  struct stat status {};
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  // The mask removes the file type bits and keeps the permission bits: a regular file's 0100444
  // becomes 0444.
  EXPECT_EQ(status.st_mode & 07777, 0444u) << "the replaced file keeps its permissions";
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"out.txt"});
}

TEST(HostOutput, AWritableFileIsReplacedKeepingItsPermissions) {
  std::string dir = ScratchDir();
  std::string output = dir + "/out.txt";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(output, "old\n", 4));
  // 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
  // that did not carry the old mode over would be noticed.
  ASSERT_EQ(chmod(output.c_str(), 0640), 0);
  auto result = RunProgram({HostTool(), "convert", CorpusPath("rl-text-lists.pdf"), output});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Text(output), "old\n");
  struct stat status {};
  ASSERT_EQ(stat(output.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(HostOutput, OutputsThatCannotBeWrittenAreRefusedBeforeConverting) {
  std::string dir = ScratchDir();
  // This folder serves several cases and must still be empty after each of them.
  mkdir((dir + "/existing").c_str(), 0755);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{dir + "/missing/out.txt"}, "cannot write " + dir + "/missing/out.txt: the folder " + dir + "/missing does not exist"},
      {{dir + "/existing", "--format", "html"},
       dir + "/existing already exists: html output goes into a new folder; give a name that does not exist yet"},
      {{dir + "/existing", "--format", "images"}, dir + "/existing already exists: images output goes into a new folder"},
      {{dir + "/existing", "--format", "txt"}, dir + "/existing is a folder; give a file name for the txt output"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {HostTool(), "convert", CorpusPath("rl-tables.pdf")};
    // The case's list begins with the output name, which therefore lands right after the input,
    // followed by its options.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto result = RunProgram(argv);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // rfind with position 0 tests for a prefix, so the message must open the output but may go on
    // after the quoted part.
    EXPECT_EQ(result.output.rfind("vantrel: " + c.message, 0), 0u) << result.output;
    // The listing also shows that the host did not create the folder named "missing" on its own.
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"existing"});
    EXPECT_TRUE(FolderEntries(dir + "/existing").empty());
  }
}

}  // namespace
