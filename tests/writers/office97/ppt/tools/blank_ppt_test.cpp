// The stored blank PowerPoint 97 presentation: the generator gives back the
// checked-in file byte for byte; olefile in strict mode and LibreOffice
// read it as one 10 x 7.5 inch slide.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

std::string TemplatePath() { return SourcePath("writers/office97/ppt/templates/blank.ppt"); }

TEST(BlankPpt, GeneratorGivesBackTheStoredFile) {
  const std::string out = ScratchDir() + "/blank.ppt";
  // The first argument after the script becomes $0, so "sh" fills that place, the generator is $1
  // and the output path $2. The quotes keep paths with spaces whole.
  const auto run = RunToolUncached({"sh", "-c", "\"$1\" \"$2\"", "sh", VANTREL_GEN_BLANK_PPT, out});
  ASSERT_EQ(run.exitCode, 0);
  const auto generated = ReadFileBytes(out);
  const auto stored = ReadFileBytes(TemplatePath());
  // Has to stop the test on another size, because std::equal below reads 8 bytes from the stored
  // file without a bound of its own.
  ASSERT_EQ(stored.size(), 5120u);
  const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  EXPECT_TRUE(std::equal(signature, signature + 8, stored.begin()));
  EXPECT_TRUE(generated == stored);
}

TEST(BlankPpt, OlefileReadsFourStreamsStrictly) {
  // With raise_defects set, olefile throws on a defect of that level or above, and the script then
  // exits with a nonzero code. Sorting the names keeps the expected text independent of directory
  // order.
  const auto result = RunDebianPython(
      "import sys, olefile\n"
      "o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "for e in sorted(o.listdir()): print(repr('/'.join(e)), o.get_size(e))\n"
      "m = o.get_metadata()\n"
      "print(m.codepage, m.author, m.company)\n",
      {TemplatePath()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // repr prints the control character as the four characters \x05, hence the doubled backslash.
  EXPECT_EQ(result.output,
            "'\\x05DocumentSummaryInformation' 168\n'\\x05SummaryInformation' 192\n'Current User' 32\n"
            "'PowerPoint Document' 1919\n1252 None None\n");
}

TEST(BlankPpt, LibreOfficePrintsOneSlideOfTenBySevenAndAHalfInches) {
  if (!ToolAvailable("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string pdf = ConvertWithLibreOffice(TemplatePath());
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const auto info = RunTool({"pdfinfo", pdf});
  // At 72 points an inch, 10 x 7.5 inches are 720 x 540.
  EXPECT_NE(info.output.find("720 x 540 pts"), std::string::npos) << info.output;
}

}  // namespace
