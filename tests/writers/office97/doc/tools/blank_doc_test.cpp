// The stored blank Word 97 document: the generator gives back the checked-in
// file byte for byte; olefile, LibreOffice, python3-docx, antiword, catdoc
// and wvVersion read it as a blank A4 Word 8 document.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// Checks the checked-in blank document from two sides. One test runs the generator and compares
// its output with the stored file; the others hand only the stored file to outside readers, so
// they depend on that first test to cover the generator as well. Page size, margins and style are
// read from what LibreOffice makes of the template, a PDF or a .docx, not from its own bytes.
std::string TemplatePath() { return SourcePath("writers/office97/doc/templates/blank.doc"); }

TEST(BlankDoc, GeneratorGivesBackTheStoredFile) {
  const std::string out = ScratchDir() + "/blank.doc";
  // The shell gets both paths as positional parameters ("sh" fills $0), so spaces in them need no
  // escaping.
  const auto run = RunToolUncached({"sh", "-c", "\"$1\" \"$2\"", "sh", VANTREL_GEN_BLANK_DOC, out});
  ASSERT_EQ(run.exitCode, 0);
  const auto generated = ReadFileBytes(out);
  const auto stored = ReadFileBytes(TemplatePath());
  // Fatal on purpose of order: the signature check below reads eight bytes from the start of the
  // vector, which a missing or short file would not hold.
  ASSERT_EQ(stored.size(), 24064u);
  const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  EXPECT_TRUE(std::equal(signature, signature + 8, stored.begin()));
  EXPECT_TRUE(generated == stored);
}

TEST(BlankDoc, OlefileReadsSixStreamsAndCodePage936) {
  // With DEFECT_INCORRECT olefile raises on structural errors it could otherwise read past, so a
  // malformed container shows up as a non-zero exit code. Sorting fixes the order, and repr makes
  // the control character that starts some names printable.
  const auto result = RunDebianPython(
      "import sys, olefile\n"
      "o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "for e in sorted(o.listdir()): print(repr('/'.join(e)), o.get_size(e))\n"
      "m = o.get_metadata()\n"
      "print('codepage', m.codepage, m.codepage_doc)\n",
      {TemplatePath()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "'\\x01CompObj' 109\n'\\x05DocumentSummaryInformation' 4096\n'\\x05SummaryInformation' 4096\n"
            "'1Table' 4096\n'Data' 4096\n'WordDocument' 4152\ncodepage 936 936\n");
}

TEST(BlankDoc, LibreOfficePrintsOneA4Page) {
  const std::string pdf = ConvertWithLibreOffice(TemplatePath());
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const auto info = RunToolUncached({"pdfinfo", pdf});
  // A4 is 11906 by 16838 twips, at 20 to the point about 595.3 by 841.9 points. The match is on
  // pdfinfo's text, so a different rounding fails too.
  EXPECT_NE(info.output.find("595.304 x 841.89 pts"), std::string::npos) << info.output;
}

TEST(BlankDoc, DocxThroughLibreOfficeKeepsPageAndMargins) {
  const std::string dir = ScratchDir();
  // The profile inside the scratch directory keeps this run apart from the user's own LibreOffice
  // settings and any running instance. The result takes the input's base name, hence blank.docx
  // below.
  const auto convert = RunToolUncached(
      {"sh", "-c",
       "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless --convert-to docx "
       "--outdir \"$1\" \"$2\" >/dev/null 2>&1",
       "sh", dir, TemplatePath()});
  ASSERT_EQ(convert.exitCode, 0);
  const auto result = RunDebianPython(
      "import sys, docx\n"
      "s = docx.Document(sys.argv[1]).sections[0]\n"
      "print(s.page_width.twips, s.page_height.twips, s.left_margin.twips, s.right_margin.twips,"
      " s.top_margin.twips, s.bottom_margin.twips)\n",
      {dir + "/blank.docx"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Twips again: 1440 is 72 points, one inch, and 1797 is 89.85 points.
  EXPECT_EQ(result.output, "11906 16838 1797 1797 1440 1440\n");
}

// The normal style's text stands on its line: LibreOffice reads the
// style as plain text (no raised position, which it would turn into
// superscript for every paragraph) kerned from 1 pt, as python3-docx finds
// in LibreOffice's .docx of the template.
TEST(BlankDoc, NormalStyleTextStandsOnItsLine) {
  const std::string dir = ScratchDir();
  const auto convert = RunToolUncached(
      {"sh", "-c",
       "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless --convert-to docx "
       "--outdir \"$1\" \"$2\" >/dev/null 2>&1",
       "sh", dir, TemplatePath()});
  ASSERT_EQ(convert.exitCode, 0);
  const auto result = RunDebianPython(
      "import sys, docx\n"
      "from docx.oxml.ns import qn\n"
      "style = docx.Document(sys.argv[1]).styles['Normal']\n"
      "rpr = style.element.rPr\n"
      "kern = rpr.find(qn('w:kern')) if rpr is not None else None\n"
      "position = rpr.find(qn('w:position')) if rpr is not None else None\n"
      "print(style.font.superscript, style.font.subscript, None if kern is None else kern.get(qn('w:val')),"
      " None if position is None else position.get(qn('w:val')))\n",
      {dir + "/blank.docx"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // w:kern counts half points, so 2 means 1 pt. None means the style leaves the property unset.
  EXPECT_EQ(result.output, "None None 2 None\n");
}

TEST(BlankDoc, TextReadersAcceptIt) {
  // One missing tool skips the whole test before any reader has run.
  for (const char* tool : {"antiword", "catdoc", "wvVersion"}) {
    if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  EXPECT_EQ(RunToolUncached({"antiword", TemplatePath()}).exitCode, 0);
  EXPECT_EQ(RunToolUncached({"catdoc", TemplatePath()}).exitCode, 0);
  const auto version = RunToolUncached({"wvVersion", TemplatePath()});
  EXPECT_NE(version.output.find("word8"), std::string::npos) << version.output;
}

}  // namespace
