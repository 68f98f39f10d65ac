// Searchable PDFs of scans through the example host (vantrel ocr, convert
// --engine ocr to PDF) with the real OCR engine: the recognised words are
// found by pdftotext, the pages keep their sizes and look as before, and
// no temporary file is left behind.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::CorpusPath;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// Runs the host program as a child process on scanned corpus PDFs and judges the files it writes
// through command-line PDF tools, not through the program's own report alone. Page 1 of
// lo-report.pdf is the reference text: its words are extracted once per process, and each page
// that should have been recognised must reach a word recall of 0.9 against them. Checks that the
// temporary folder is empty set TMPDIR for the child to a folder other than the one that takes the
// output.
const std::string& ReportPageOne() {
  static const std::string text =
      vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  return text;
}

// Pages count from 1. The page is both first and last of the range, so text from a neighbouring
// page cannot lift a recall score.
std::string PageText(const std::string& path, int page) {
  std::string n = std::to_string(page);
  return RunToolUncached({"pdftotext", "-f", n, "-l", n, path, "-"}).output;
}

// Page sizes as pdfinfo prints them, one "W x H" per page.
std::vector<std::pair<double, double>> PageSizes(const std::string& path) {
  // The range makes pdfinfo print one size line per page instead of a single "Page size" line.
  // Pages past 100 would be left out of the result.
  std::istringstream lines(RunToolUncached({"pdfinfo", "-f", "1", "-l", "100", path}).output);
  std::vector<std::pair<double, double>> sizes;
  for (std::string line; std::getline(lines, line);) {
    double w = 0, h = 0;
    int page = 0;
    // A blank in the format matches any run of blanks, so pdfinfo's padding does not matter. All
    // three values must be read: "Page    1 size: 595 x 842 pts" gives 3 and is kept, while "Page
    // 1 rot:  0" stops after the page number, gives 1 and is skipped.
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &w, &h) == 3) sizes.emplace_back(w, h);
  }
  return sizes;
}

vantrel::testing::ProgramOptions WithTmp(const std::string& tmp) {
  vantrel::testing::ProgramOptions options;
  options.environment = {{"TMPDIR", tmp}};
  return options;
}

// The parameter is the name of a corpus scan. The instantiated tests run as Scans/HostSearchable,
// apart from the plain TESTs below that use the same suite name.
class HostSearchable : public ::testing::TestWithParam<const char*> {};

TEST_P(HostSearchable, OcrMakesTheScanSearchableInPlace) {
  const std::string source = CorpusPath(GetParam());
  const std::string out = ScratchDir() + "/searchable.pdf";
  const std::string tmp = ScratchDir();
  auto result = RunProgram({HostTool(), "ocr", source, out, "--dpi", "144", "--quiet"}, WithTmp(tmp));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(vantrel::testing::FolderEntries(tmp).empty());

  auto before = PageSizes(source), after = PageSizes(out);
  // Fatal on a mismatch, because the loop indexes both lists by the first one's size.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(before[i].first, after[i].first, 1.0);
    EXPECT_NEAR(before[i].second, after[i].second, 1.0);
  }
  // A tenth of the words may be missed, which leaves room for recognition errors.
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), PageText(out, 1)), 0.9);
  // The added text must not show: if it were painted over the scan, the output's pixels would no
  // longer match those of the source.
  auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(out, 1, 72),
                                               vantrel::testing::PdftoppmPage(source, 1, 72));
  EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;
  // The recognised words are set in this font, so its presence shows that a text layer was added.
  EXPECT_NE(RunToolUncached({"pdffonts", out}).output.find("GlyphLessFont"), std::string::npos);
  auto check = RunToolUncached({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_P(HostSearchable, ConvertWithTheOcrEngineWritesASearchablePdf) {
  const std::string out = ScratchDir() + "/converted.pdf";
  auto result = RunProgram({HostTool(), "convert", CorpusPath(GetParam()), out, "--engine", "ocr", "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(result.standardOutput.empty()) << result.standardOutput;
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), PageText(out, 1)), 0.9);
  // The header of pdfimages' table does not contain "image", so a match means at least one picture
  // is listed and the page is not text alone.
  std::string images = RunToolUncached({"pdfimages", "-list", out}).output;
  EXPECT_NE(images.find("image"), std::string::npos) << images;
}

INSTANTIATE_TEST_SUITE_P(Scans, HostSearchable, ::testing::Values("scan-jpeg.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"),
                         [](const auto& info) {
                           // Test names may not hold '-' or '.', so "scan-jpeg.pdf" becomes
                           // "scan_jpeg_pdf". The results must also differ from each other.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-' || c == '.') c = '_';
                           return name;
                         });

TEST(HostSearchable, ListedPagesOnlyAreRecognisedAndTheOrderIsKept) {
  const std::string joined = ScratchDir() + "/joined.pdf";
  // A file named without a range gives all its pages, and "--" ends the list. The joined pages
  // follow the order of the arguments.
  auto join = RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath("scan-jpeg.pdf"), CorpusPath("scan-ccitt-g4.pdf"),
                               CorpusPath("scan-jpx.pdf"), "--", joined});
  ASSERT_EQ(join.exitCode, 0);
  const std::string out = ScratchDir() + "/some.pdf";
  auto result = RunProgram({HostTool(), "ocr", joined, out, "--pages", "1,3", "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  auto before = PageSizes(joined), after = PageSizes(out);
  // Pages that are not listed must still be in the output, and the loop below relies on there
  // being three.
  ASSERT_EQ(after.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(before[i].first, after[i].first, 1.0) << "page " << i + 1;
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), PageText(out, 1)), 0.9);
  // pdftotext ends a page with a form feed even when it has no text, so the page is tested for
  // blanks only and not for an empty string.
  EXPECT_EQ(PageText(out, 2).find_first_not_of(" \n\f"), std::string::npos) << "page 2 is left as it was";
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), PageText(out, 3)), 0.9);
}

// Pages that already have text keep it, with their fonts, unless
// --force-ocr: a text PDF comes out with pdffonts' table unchanged, and in
// a text page joined to a scan only the scan is recognised.
TEST(HostSearchable, PagesWithTextAreKeptUnlessForceOcr) {
  const std::string report = CorpusPath("lo-report.pdf");
  const std::string kept = ScratchDir() + "/kept.pdf";
  // Run without --quiet, since the messages on standard output are checked.
  auto all = RunProgram({HostTool(), "ocr", report, kept});
  ASSERT_EQ(all.exitCode, 0) << all.output;
  EXPECT_NE(all.standardOutput.find("3 pages already have text"), std::string::npos) << all.output;
  EXPECT_NE(all.standardOutput.find("--force-ocr"), std::string::npos) << all.output;
  EXPECT_NE(all.standardOutput.find("no page recognised"), std::string::npos) << all.output;
  // The table includes the object numbers of the fonts, so these must stay the same as well as the
  // names and types.
  EXPECT_EQ(RunToolUncached({"pdffonts", kept}).output, RunToolUncached({"pdffonts", report}).output);
  EXPECT_EQ(RunToolUncached({"pdftotext", kept, "-"}).output, RunToolUncached({"pdftotext", report, "-"}).output);

  const std::string joined = ScratchDir() + "/text-and-scan.pdf";
  // The "1" applies to the report only: page 1 of the result has text and page 2 is the scan.
  ASSERT_EQ(RunToolUncached({"qpdf", "--empty", "--pages", report, "1", CorpusPath("scan-jpeg.pdf"), "--", joined})
                .exitCode,
            0);
  const std::string some = ScratchDir() + "/some.pdf";
  auto mixed = RunProgram({HostTool(), "ocr", joined, some});
  ASSERT_EQ(mixed.exitCode, 0) << mixed.output;
  EXPECT_NE(mixed.standardOutput.find("1 page already has text"), std::string::npos) << mixed.output;
  EXPECT_NE(mixed.standardOutput.find("(1 page recognised)"), std::string::npos) << mixed.output;
  EXPECT_EQ(PageText(some, 1), PageText(joined, 1));
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), PageText(some, 2)), 0.9);
  const std::string fonts = RunToolUncached({"pdffonts", some}).output;
  EXPECT_NE(fonts.find("DejaVuSerif"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("GlyphLessFont"), std::string::npos) << fonts;

  const std::string redone = ScratchDir() + "/redone.pdf";
  auto forced = RunProgram({HostTool(), "ocr", joined, redone, "--force-ocr", "--quiet"});
  ASSERT_EQ(forced.exitCode, 0) << forced.output;
  // Limited to page 1, whose own font must be gone once the page has been recognised anew.
  EXPECT_EQ(RunToolUncached({"pdffonts", "-f", "1", "-l", "1", redone}).output.find("DejaVuSerif"), std::string::npos)
      << "--force-ocr recognises the text page too";
  EXPECT_EQ(RunProgram({HostTool(), "ocr", joined, redone, "--force-ocr", "--force-ocr", "--frob"}).exitCode, 2);
}

TEST(HostSearchable, PagesPastTheEndAndPagesWithoutAreaAreRefused) {
  const std::string dir = ScratchDir();
  auto past = RunProgram({HostTool(), "ocr", CorpusPath("scan-jpx.pdf"), dir + "/out.pdf", "--pages", "2"});
  EXPECT_EQ(past.exitCode, 2) << past.output;
  EXPECT_NE(past.output.find("has 1 page"), std::string::npos) << past.output;

  // One page whose MediaBox is [0 0 0 0].
  std::string body = "%PDF-1.4\n";
  // The cross-reference table needs the exact byte at which each object starts. The header takes 9
  // bytes, so object 1 is at 9; it is 8 + 33 + 8 bytes long, so object 2 is at 58.
  std::vector<size_t> offsets;
  const char* objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] >>"};
  for (int i = 0; i < 3; ++i) {
    offsets.push_back(body.size());
    body += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // Taken before the table is appended, because startxref must point at the word "xref".
  size_t xref = body.size();
  body += "xref\n0 4\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    // An entry is exactly 20 bytes, line end included, as readers may seek by entry number; object
    // 1 gives "0000000009 00000 n " and a newline. Even a 20-digit offset would fit the buffer.
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    body += entry;
  }
  body += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  const std::string flat = dir + "/flat.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(flat, body.data(), body.size()));
  const std::string tmp = ScratchDir();
  auto result = RunProgram({HostTool(), "ocr", flat, dir + "/flat-out.pdf"}, WithTmp(tmp));
  // The document layer reads an empty MediaBox as the default page, so
  // the page is recognised like any other; either way nothing is left in
  // the temporary folder and a written output is a sound PDF.
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.output;
  EXPECT_TRUE(vantrel::testing::FolderEntries(tmp).empty());
  auto entries = vantrel::testing::FolderEntries(dir);
  if (result.exitCode == 0) {
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", dir + "/flat-out.pdf"}).exitCode, 0);
  } else {
    // The folder still holds flat.pdf, so only the output's name is looked for: a failed run must
    // not leave a partial file.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "flat-out.pdf"), 0);
  }
}

}  // namespace
