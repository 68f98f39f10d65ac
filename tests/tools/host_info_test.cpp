// `vantrel info` against pdfinfo: the page count, PDF version and document
// information fields the public document object reports, and whether the
// file was repaired on load.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;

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

// The trailer's first ID string as qpdf prints it, and the Pages name tree
// with page numbers from 1.
TEST(HostInfo, FileIdAndNamedPages) {
  for (const char* name : {"qpdf-uncompressed.pdf", "rl-tables.pdf", "tex-article.pdf"}) {
    SCOPED_TRACE(name);
    const std::string trailer =
        vantrel::testing::RunTool({"qpdf", "--show-object=trailer", CorpusPath(name)}).output;
    const size_t id = trailer.find("/ID [ <");
    const std::string expected = id == std::string::npos ? "none" : trailer.substr(id + 7, 32);
    const auto ours = RunProgram({HostTool(), "info", CorpusPath(name)});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    EXPECT_EQ(Field(ours.standardOutput, "file ID"), expected);
    EXPECT_EQ(Field(ours.standardOutput, "named pages"), "none");
  }
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Names << /Pages 5 0 R >> >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Names [(back) 4 0 R (front) 3 0 R] >>"};
  const std::string bytes = model_test::BuildPdf(bodies, "/Root 1 0 R /ID [<0102ab> <0102ab>]").bytes;
  const std::string path = vantrel::testing::ScratchDir() + "/named-pages.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
  const auto ours = RunProgram({HostTool(), "info", path});
  ASSERT_EQ(ours.exitCode, 0) << ours.output;
  EXPECT_EQ(Field(ours.standardOutput, "named pages"), "back: 2; front: 1");
  EXPECT_EQ(Field(ours.standardOutput, "file ID"), "0102ab");
}

// Page counts as qpdf gives them: a sound tree without pages is a document
// of 0 pages, and a tree listing a page twice has that page twice (the
// load repairs it, and says so); the edits name the pages qpdf counts.
TEST(HostInfo, PageCountsAsQpdfCountsThem) {
  struct Case {
    const char* what;
    std::vector<std::string> bodies;
    const char* pages;
    const char* repaired;
  } cases[] = {
      {"empty", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}, "0", "no"},
      {"listed twice",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 3 0 R 4 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>"},
       "3", "yes"},
  };
  const std::string dir = vantrel::testing::ScratchDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = model_test::BuildPdf(c.bodies).bytes;
    const std::string path = dir + "/tree.pdf";
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
    EXPECT_EQ(RunTool({"qpdf", "--show-npages", path}).output, std::string(c.pages) + "\n");
    const auto ours = RunProgram({HostTool(), "info", path});
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    EXPECT_EQ(Field(ours.standardOutput, "pages"), c.pages);
    EXPECT_EQ(Field(ours.standardOutput, "repaired"), c.repaired);
    if (std::string(c.pages) != "3") continue;
    // Turning page 1 leaves page 2, the copy, as it was; page 3 can be
    // named.
    const std::string turned = dir + "/turned.pdf";
    const auto edit = RunProgram({HostTool(), "pages", path, turned, "--rotate", "1:90", "--rotate", "3:180"});
    ASSERT_EQ(edit.exitCode, 0) << edit.output;
    EXPECT_EQ(RunTool({"qpdf", "--show-npages", turned}).output, "3\n");
    std::istringstream lines(RunTool({"pdfinfo", "-f", "1", "-l", "3", turned}).output);
    std::string rotations;
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(" rot:");
      if (line.rfind("Page ", 0) == 0 && at != std::string::npos) {
        rotations += std::to_string(std::stoi(line.substr(at + 5))) + " ";
      }
    }
    EXPECT_EQ(rotations, "90 0 180 ");
  }
}

}  // namespace
