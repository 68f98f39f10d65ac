// The attachment commands of vantrel against poppler and qpdf: attach of
// three files as pdfdetach lists and saves them, with qpdf's checksums equal
// to openssl's MD5; detach getting the same bytes back, never writing
// outside its folder and never replacing a file.

#include <gtest/gtest.h>

#include <sys/stat.h>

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
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// Runs the host's attach and detach commands as child processes and judges the results by exit
// codes, by the listings of other tools and by reading the written files back. The one list in
// Inputs is both the source of the attached files and the expected bytes, and WriteInputs returns
// the paths in the same order, so one index fits both. Fresh only removes what an earlier run left
// and hands back the path; the folder does not exist until the caller makes it, which has to come
// before the first write.
std::string Fresh(const std::string& name) {
  const std::string path = ScratchDir() + "/" + name;
  RunToolUncached({"rm", "-rf", path});
  return path;
}

struct Input {
  std::string name;
  std::string bytes;
};

const std::vector<Input>& Inputs() {
  // The blob begins with a NUL, so its constructor is given the length 12 (three raw bytes, a
  // space, six letters, CR and LF); without it the string would stop at that NUL and be empty.
  // With the 5000 letters the blob is 5012 bytes long.
  static const std::vector<Input> inputs = {
      {"notes.txt", "plain text\n"},
      {"table.csv", "a,b\n1,2\n"},
      {"blob.bin", std::string("\x00\xFF\x10 binary\r\n", 12) + std::string(5000, 'z')},
  };
  return inputs;
}

// The three inputs written into a new folder; their paths.
std::vector<std::string> WriteInputs(const std::string& folder) {
  mkdir(folder.c_str(), 0755);
  std::vector<std::string> paths;
  for (const Input& input : Inputs()) {
    paths.push_back(folder + "/" + input.name);
    WriteFileBytes(paths.back(), input.bytes.data(), input.bytes.size());
  }
  return paths;
}

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(HostAttach, AttachedFilesAreListedSavedAndCheckedByPopplerAndQpdf) {
  const std::string work = Fresh("attach-three");
  const std::vector<std::string> paths = WriteInputs(work);
  const std::string output = work + "/out.pdf";
  std::vector<std::string> argv = {HostTool(), "attach", CorpusPath("lo-report.pdf"), "-o", output};
  argv.insert(argv.end(), paths.begin(), paths.end());
  auto attached = RunProgram(argv);
  ASSERT_EQ(attached.exitCode, 0) << attached.output;

  const auto listed = RunToolUncached({"pdfdetach", "-list", output});
  ASSERT_EQ(listed.exitCode, 0);
  EXPECT_NE(listed.output.find("3 embedded files"), std::string::npos) << listed.output;
  // The inputs lie in the work folder under the same names, so poppler saves into a folder of its
  // own; otherwise the comparison below could read the inputs themselves.
  const std::string saved = work + "/poppler";
  mkdir(saved.c_str(), 0755);
  ASSERT_EQ(RunToolUncached({"pdfdetach", "-saveall", "-o", saved, output}).exitCode, 0);
  const auto qpdf = RunToolUncached({"qpdf", "--list-attachments", "--verbose", output});
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(Inputs()[i].name);
    EXPECT_NE(listed.output.find(Inputs()[i].name), std::string::npos);
    EXPECT_EQ(FileText(saved + "/" + Inputs()[i].name), Inputs()[i].bytes);
    // With -r openssl prints the digest first, and an MD5 of 16 bytes is 32 hex digits, so the cut
    // drops the file name.
    const std::string md5 = RunToolUncached({"openssl", "dgst", "-md5", "-r", paths[i]}).output.substr(0, 32);
    EXPECT_NE(qpdf.output.find("checksum: " + md5), std::string::npos) << qpdf.output;
  }
  EXPECT_EQ(qpdf.output.find("WARNING"), std::string::npos) << qpdf.output;

  // detach gives the same bytes back; a second run keeps the first files and
  // chooses new names.
  const std::string back = work + "/back";
  auto detached = RunProgram({HostTool(), "detach", output, back});
  ASSERT_EQ(detached.exitCode, 0) << detached.output;
  for (const Input& input : Inputs()) EXPECT_EQ(FileText(back + "/" + input.name), input.bytes) << input.name;
  // Both runs would write equal bytes, so the first file is changed to make an overwrite visible.
  WriteFileBytes(back + "/notes.txt", "mine", 4);
  ASSERT_EQ(RunProgram({HostTool(), "detach", output, back}).exitCode, 0);
  EXPECT_EQ(FileText(back + "/notes.txt"), "mine");
  EXPECT_EQ(FileText(back + "/notes-2.txt"), Inputs()[0].bytes);
  EXPECT_EQ(FileText(back + "/blob-2.bin"), Inputs()[2].bytes);

  // Attaching a name again replaces the attachment.
  const std::string twice = work + "/twice.pdf";
  // The file on disk changes here, so the MD5 comparison, which reads it, has to come earlier;
  // Inputs keeps the old bytes.
  WriteFileBytes(paths[0], "changed", 7);
  ASSERT_EQ(RunProgram({HostTool(), "attach", output, "-o", twice, paths[0]}).exitCode, 0);
  const auto relisted = RunToolUncached({"pdfdetach", "-list", twice});
  EXPECT_NE(relisted.output.find("3 embedded files"), std::string::npos) << relisted.output;
}

// Embedded names that climb out of the folder or name absolute paths are
// written inside it as plain names; nothing appears outside.
TEST(HostAttach, HostileEmbeddedNamesStayInsideTheFolder) {
  const std::string work = Fresh("detach-hostile");
  mkdir(work.c_str(), 0755);
  // Two levels below the work folder, so that ../../x resolved from here would be work/x, the path
  // checked at the end.
  const std::string deep = work + "/a/b";
  RunToolUncached({"mkdir", "-p", deep});
  WriteFileBytes(work + "/one", "one", 3);
  WriteFileBytes(work + "/two", "two", 3);
  WriteFileBytes(work + "/three", "three", 5);
  const std::string absolute = work + "/absolute-target";
  const std::string fixture = work + "/hostile.pdf";
  // Key and file name carry the same text in each attachment, so the result is the same whichever
  // of them detach reads.
  ASSERT_EQ(RunToolUncached({"qpdf", CorpusPath("lo-report.pdf"), fixture, "--add-attachment", work + "/one",
                             "--key=../../x", "--filename=../../x", "--", "--add-attachment", work + "/two",
                             "--key=" + absolute, "--filename=" + absolute, "--", "--add-attachment",
                             work + "/three", "--key=C:\\dir\\..", "--filename=C:\\dir\\..", "--"})
                .exitCode,
            0);
  auto detached = RunProgram({HostTool(), "detach", fixture, deep});
  ASSERT_EQ(detached.exitCode, 0) << detached.output;
  EXPECT_EQ(FileText(deep + "/x"), "one");
  EXPECT_EQ(FileText(deep + "/absolute-target"), "two");
  // Cut at the backslashes, the last part of this name is "..", which cannot name a file, so the
  // expected name is the plain "attachment".
  EXPECT_EQ(FileText(deep + "/attachment"), "three");
  struct stat status {};
  EXPECT_NE(stat((work + "/x").c_str(), &status), 0);
  EXPECT_NE(stat(absolute.c_str(), &status), 0);
}

// Exit code 1 stands for an input that is missing or is no PDF, 2 for arguments that do not fit
// the command, which includes a plain file given where detach wants its folder.
TEST(HostAttach, ClearErrors) {
  const std::string work = Fresh("attach-errors");
  mkdir(work.c_str(), 0755);
  auto missing = RunProgram({HostTool(), "attach", CorpusPath("lo-report.pdf"), "-o", work + "/o.pdf", work + "/none"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("there is no such file"), std::string::npos) << missing.output;
  auto usage = RunProgram({HostTool(), "attach", CorpusPath("lo-report.pdf"), "-o", work + "/o.pdf"});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.output.find("attach needs INPUT, OUTPUT and at least one FILE"), std::string::npos);
  WriteFileBytes(work + "/file", "x", 1);
  auto notFolder = RunProgram({HostTool(), "detach", CorpusPath("lo-report.pdf"), work + "/file"});
  EXPECT_EQ(notFolder.exitCode, 2);
  auto damaged = RunProgram({HostTool(), "detach", CorpusPath("dmg-not-a-pdf.pdf"), work + "/d"});
  EXPECT_EQ(damaged.exitCode, 1);
}

}  // namespace
