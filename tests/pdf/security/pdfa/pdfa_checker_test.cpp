// The PDF/A rule checker of tests/support over a file that breaks the
// rules, and the same file after the conversion: JavaScript (a name tree
// and an open action), a font without program, transparency and a
// trailer without ID are all found before and gone after, in every
// flavour; fonts in pattern cells and resources inherited from the page
// tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// The checker's report over `path` claimed as `level`.
std::string Check(const std::string& path, const std::string& level) {
  return vantrel::testing::RunToolUncached(
             {"python3", vantrel::testing::SourcePath("tests/support/pdfa_check.py"), path, level})
      .output;
}

std::string BrokenFile() {
  const std::string content = "/GS1 gs BT /F1 12 Tf 10 20 Td (Archived words) Tj ET";
  std::vector<std::string> bodies = pdfa_test::PageBodies(
      1, "/Names << /JavaScript << /Names [(init) 5 0 R] >> >> /OpenAction << /S /JavaScript /JS (app.alert(1)) >>");
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 6 0 R "
              ">> /ExtGState << /GS1 << /Type /ExtGState /ca 0.5 /BM /Multiply >> >> >> /Group << /S /Transparency "
              ">> >>";
  bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  bodies.push_back("<< /S /JavaScript /JS (app.beep(0)) >>");
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  return pdfa_test::WriteScratch("broken.pdf", pdfa_test::BuildPdf(bodies));
}

TEST(PdfAChecker, FindsEveryBrokenRuleAndNoneAfterTheConversion) {
  const std::string source = BrokenFile();
  const std::string before = Check(source, "1b");
  for (const char* rule : {"header:", "transparency:", "id:", "intent:", "xmp:", "fonts:", "javascript:"})
    EXPECT_NE(before.find(rule), std::string::npos) << rule << "\n" << before;

  // Converted and saved as users do, through the host.
  const std::string host = vantrel::testing::BinaryDir() + "/bin/vantrel";
  for (const char* level : {"1b", "2b", "2u", "3b"}) {
    SCOPED_TRACE(level);
    const std::string saved = vantrel::testing::ScratchDir() + "/broken-" + level + ".pdf";
    const auto run = vantrel::testing::RunToolUncached({"env", host, "pdfa", source, saved, "--level", level, "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string after = Check(saved, level);
    EXPECT_NE(after.find(": pass"), std::string::npos) << after;
    const std::string text = vantrel::testing::RunToolUncached({"pdftotext", "-q", saved, "-"}).output;
    EXPECT_NE(text.find("Archived words"), std::string::npos) << text;
  }
}

// Converts `source` at `level` through the host; the checker's report and
// the text of the output.
struct HostConversion {
  std::string report;
  std::string text;
};
HostConversion ConvertWithHost(const std::string& source, const std::string& level) {
  const std::string saved = vantrel::testing::ScratchDir() + "/converted-" + level + ".pdf";
  const auto run = vantrel::testing::RunToolUncached(
      {"env", vantrel::testing::BinaryDir() + "/bin/vantrel", "pdfa", source, saved, "--level", level, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return {Check(saved, level), vantrel::testing::RunToolUncached({"pdftotext", "-q", saved, "-"}).output};
}

std::string Stream(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Text inside a tiling pattern's cell is walked like a form's: its font
// without program is substituted and embedded.
TEST(PdfAChecker, TextInAPatternCellGetsAnEmbeddedFont) {
  std::vector<std::string> bodies = pdfa_test::PageBodies(1);
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R "
              "/Resources << /Pattern << /P1 5 0 R >> >> >>";
  bodies.push_back(Stream("", "/Pattern cs /P1 scn 0 0 200 100 re f"));
  bodies.push_back(Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 100 50] /XStep 100 "
                          "/YStep 50 /Resources << /Font << /F1 6 0 R >> >>",
                          "BT /F1 10 Tf 5 20 Td (Cell) Tj ET"));
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const std::string source = pdfa_test::WriteScratch("pattern.pdf", pdfa_test::BuildPdf(bodies));
  const HostConversion converted = ConvertWithHost(source, "2b");
  EXPECT_NE(converted.report.find(": pass"), std::string::npos) << converted.report;
}

// A page without resources of its own draws with those of the page tree:
// the conversion keeps them reachable (no empty dictionary in their
// place), so its text in an embedded font stays.
TEST(PdfAChecker, InheritedResourcesStayReachable) {
  const char* sans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  const std::vector<uint8_t> program = vantrel::testing::ReadFileBytes(sans);
  if (program.empty()) GTEST_SKIP() << sans << " is not installed";
  std::vector<std::string> bodies = pdfa_test::PageBodies(1);
  bodies[1] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 5 0 R >> >> >>";
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R >>";
  bodies.push_back(Stream("", "BT /F1 12 Tf 10 20 Td (Inherited words) Tj ET"));
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += "600 ";
  bodies.push_back("<< /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FirstChar 32 /LastChar 126 /Widths [" +
                   widths + "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>");
  bodies.push_back("<< /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontBBox [-200 -300 1200 1000] "
                   "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>");
  bodies.push_back(Stream("/Length1 " + std::to_string(program.size()), std::string(program.begin(), program.end())));
  const std::string source = pdfa_test::WriteScratch("inherited.pdf", pdfa_test::BuildPdf(bodies));
  const HostConversion converted = ConvertWithHost(source, "2b");
  EXPECT_NE(converted.report.find(": pass"), std::string::npos) << converted.report;
  EXPECT_NE(converted.text.find("Inherited words"), std::string::npos) << converted.text;
}

}  // namespace
