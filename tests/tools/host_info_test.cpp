// `vantrel info` against pdfinfo: the page count, PDF version and document
// information fields the public document object reports, and whether the
// file was repaired on load.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// The value after "label:" on its own line of `text` (spaces trimmed);
// "-" when there is no such line.
std::string Field(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(label + ":", 0) != 0) continue;
    std::string value = line.substr(label.size() + 1);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }
  return "-";
}

// Every corpus file that pdfinfo opens, the encrypted ones with the user
// password ("-owneronly" files have none).
TEST(HostInfo, FieldsMatchPdfinfoOverTheCorpus) {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"})
    names.push_back(real);
  int compared = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool encrypted = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
    std::vector<std::string> argv = {HostTool(), "info", CorpusPath(name)};
    std::vector<std::string> theirs = {"pdfinfo"};
    if (encrypted) {
      argv.insert(argv.end(), {"--password", "user"});
      theirs.insert(theirs.end(), {"-upw", "user"});
    }
    theirs.push_back(CorpusPath(name));
    const auto reference = vantrel::testing::RunTool(theirs);
    const auto ours = RunProgram(argv);
    if (reference.exitCode != 0) {
      // dmg-no-xref is rebuilt here though pdfinfo gives up on it.
      if (ours.exitCode == 0) {
        EXPECT_EQ(Field(ours.standardOutput, "repaired"), "yes");
      }
      continue;
    }
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    ++compared;
    EXPECT_EQ(Field(ours.standardOutput, "pages"), Field(reference.output, "Pages"));
    // pdfinfo reads the version at offset 0 only, so junk before the
    // header gives it 0.0.
    if (name != "dmg-junk-prefix.pdf") {
      EXPECT_EQ(Field(ours.standardOutput, "PDF version"), Field(reference.output, "PDF version"));
    }
    const struct {
      const char* ours;
      const char* theirs;
    } fields[] = {{"title", "Title"}, {"author", "Author"}, {"subject", "Subject"}, {"keywords", "Keywords"},
                  {"creator", "Creator"}, {"producer", "Producer"}};
    if (name == "dmg-bad-xref.pdf") {
      // pdfinfo drops the Info dictionary when it rebuilds this file's
      // cross-reference table; qpdf and mutool find it as object 2.
      EXPECT_EQ(Field(ours.standardOutput, "title"), "Annual report");
      EXPECT_EQ(Field(ours.standardOutput, "producer"), "LibreOffice 7.4");
    } else {
      for (const auto& field : fields) {
        std::string expected = Field(reference.output, field.theirs);
        EXPECT_EQ(Field(ours.standardOutput, field.ours), expected == "-" ? "" : expected) << field.ours;
      }
    }
    EXPECT_EQ(Field(ours.standardOutput, "user password"), encrypted ? "required" : "none");
    std::string created = Field(ours.standardOutput, "created");
    if (Field(reference.output, "CreationDate") != "-") {
      EXPECT_EQ(created.substr(0, 2), "20") << created;
    }
    EXPECT_EQ(Field(ours.standardOutput, "repaired"), name.rfind("dmg-", 0) == 0 ? "yes" : "no");
  }
  EXPECT_GT(compared, 30);
}

TEST(HostInfo, LockedAndDamagedFilesAreRefused) {
  auto locked = RunProgram({HostTool(), "info", CorpusPath("enc-rc4-128.pdf")});
  EXPECT_EQ(locked.exitCode, 1);
  EXPECT_NE(locked.output.find("is protected by a password: give it with --password"), std::string::npos)
      << locked.output;
  auto damaged = RunProgram({HostTool(), "info", CorpusPath("dmg-empty.pdf")});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.standardOutput, "");
}

}  // namespace
