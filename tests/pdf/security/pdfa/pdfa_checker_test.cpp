// The PDF/A rule checker of tests/support over a file that breaks the
// rules, and the same file after the conversion: JavaScript (a name tree
// and an open action), a font without program, transparency and a
// trailer without ID are all found before and gone after, in every
// flavour.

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

}  // namespace
