// The PowerPoint 97 writer as the example host drives it (`vantrel
// convert`): corpus files converted to .ppt, checked by olefile's strict
// mode, the structure checker and LibreOffice Impress, and damaged inputs
// ending cleanly.

#include <gtest/gtest.h>
#include <dirent.h>

#include <string>
#include <vector>

#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

bool IsEmptyFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool empty = true;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") empty = false;
  }
  closedir(dir);
  return empty;
}

struct Converted {
  ToolResult run;
  std::string ppt;
  bool tempLeftEmpty = false;
};

Converted Convert(const std::string& name, const std::vector<std::string>& extra = {}) {
  Converted result;
  const std::string temp = ScratchDir();
  std::string base = name.substr(name.find_last_of('/') + 1);
  result.ppt = ScratchDir() + "/" + base.substr(0, base.size() - 4) + ".ppt";
  std::vector<std::string> argv = {"sh", "-c", "TMPDIR=\"$1\"; export TMPDIR; shift; \"$@\" 2>&1", "sh", temp,
                                   BinaryDir() + "/bin/vantrel", "convert", CorpusPath(name), result.ppt};
  argv.insert(argv.end(), extra.begin(), extra.end());
  result.run = RunToolUncached(argv);
  result.tempLeftEmpty = IsEmptyFolder(temp);
  return result;
}

ToolResult CheckPresentation(const std::string& ppt) {
  return RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {SourcePath("tests/support/office97_check.py"), "ppt", ppt});
}

ToolResult OlefileStrict(const std::string& ppt) {
  return RunDebianPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "names = ['/'.join(e) for e in ole.listdir()]\n"
      "assert 'PowerPoint Document' in names and 'Current User' in names, names\n",
      {ppt});
}

struct CorpusCase {
  const char* name;
  // pdftotext finds the source's words in LibreOffice's print (tables are
  // not written as tables yet, so their cell text is missing).
  bool fullRecall;
};

class PptCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(PptCorpus, ConvertsToAPresentationTheReferenceToolsRead) {
  const std::string name = GetParam().name;
  Converted converted = Convert(name);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  EXPECT_TRUE(converted.tempLeftEmpty);
  const ToolResult strict = OlefileStrict(converted.ppt);
  EXPECT_EQ(strict.exitCode, 0) << strict.output;
  const ToolResult check = CheckPresentation(converted.ppt);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  const std::string pdf = ConvertWithLibreOffice(converted.ppt);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), PdfPageCount(CorpusPath(name))) << name;
  if (GetParam().fullRecall) {
    const std::string source = RunTool({"pdftotext", CorpusPath(name), "-"}).output;
    EXPECT_GE(TokenRecall(source, PdfText(pdf)), 0.95) << name;
  }
}

// rl-images' four pictures (JPEG and re-encoded Flate images) are in the
// picture store and LibreOffice prints each of them.
TEST(PptPictures, LibreOfficePrintsThePicturesOfThePage) {
  Converted converted = Convert("rl-images.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.ppt);
  ASSERT_FALSE(pdf.empty());
  const std::string list = RunTool({"pdfimages", "-list", pdf}).output;
  size_t images = 0;
  for (size_t at = list.find(" image "); at != std::string::npos; at = list.find(" image ", at + 1)) ++images;
  EXPECT_EQ(images, 4u) << list;
}

INSTANTIATE_TEST_SUITE_P(Files, PptCorpus,
                         ::testing::Values(CorpusCase{"lo-slides.pdf", true}, CorpusCase{"rl-images.pdf", true},
                                           CorpusCase{"rl-tables.pdf", false},
                                           CorpusCase{"rl-text-lists.pdf", true}),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string n = info.param.name;
                           n = n.substr(0, n.size() - 4);
                           for (char& c : n) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// Damaged files either fail with the driver's error and leave nothing
// behind, or give a presentation of the pages that load which the checker
// accepts.
TEST(HostilePptCorpus, DamagedFilesEndCleanly) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf"}) {
    Converted converted = Convert(name);
    EXPECT_TRUE(converted.tempLeftEmpty) << name;
    EXPECT_LT(converted.run.exitCode, 128) << name << converted.run.output;
    if (converted.run.exitCode == 0) {
      const ToolResult check = CheckPresentation(converted.ppt);
      EXPECT_EQ(check.exitCode, 0) << name << check.output;
    }
  }
}

}  // namespace
