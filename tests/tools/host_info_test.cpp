// `vantrel info` against pdfinfo: the page count, PDF version and document
// information fields the public document object reports.

#include <gtest/gtest.h>

#include <sstream>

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

TEST(HostInfo, FieldsMatchPdfinfo) {
  for (const char* name : {"rl-text-lists.pdf", "lo-report.pdf", "gs-pdfa2.pdf", "tex-article.pdf", "enc-aes-128.pdf"}) {
    SCOPED_TRACE(name);
    bool encrypted = std::string(name).rfind("enc-", 0) == 0;
    std::vector<std::string> argv = {HostTool(), "info", CorpusPath(name)};
    std::vector<std::string> theirs = {"pdfinfo"};
    if (encrypted) {
      argv.insert(argv.end(), {"--password", "user"});
      theirs.insert(theirs.end(), {"-upw", "user"});
    }
    theirs.push_back(CorpusPath(name));
    auto ours = RunProgram(argv);
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    std::string reference = vantrel::testing::RunTool(theirs).output;
    EXPECT_EQ(Field(ours.standardOutput, "pages"), Field(reference, "Pages"));
    EXPECT_EQ(Field(ours.standardOutput, "PDF version"), Field(reference, "PDF version"));
    const struct {
      const char* ours;
      const char* theirs;
    } fields[] = {{"title", "Title"}, {"author", "Author"}, {"subject", "Subject"}, {"keywords", "Keywords"},
                  {"creator", "Creator"}, {"producer", "Producer"}};
    for (const auto& field : fields) {
      std::string expected = Field(reference, field.theirs);
      EXPECT_EQ(Field(ours.standardOutput, field.ours), expected == "-" ? "" : expected) << field.ours;
    }
    EXPECT_EQ(Field(ours.standardOutput, "user password"), encrypted ? "required" : "none");
    std::string created = Field(ours.standardOutput, "created");
    if (Field(reference, "CreationDate") != "-") {
      EXPECT_EQ(created.substr(0, 2), "20") << created;
    }
  }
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
