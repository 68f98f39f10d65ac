// Scanned pages through the example host with the real OCR engine: --ocr
// in the library's own engine, --engine ocr (the OCR engine converts the
// whole file), languages, and the formats the OCR engine cannot export.
// The scans are the first page of lo-report.pdf, so pdftotext of that page
// is the reference text.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>


#include "tests/tools/run_program.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::CorpusPath;
using vantrel::testing::IsEmptyFolder;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

// Runs the host's convert command as a separate process on PDF scans and judges the recognised
// text by comparing it with what pdftotext or the source document says. Recognition is reached by
// two routes, --ocr and --engine ocr, and the tests cover successful conversions as well as
// refusals on both. A typical test names an output in a scratch folder, runs the host, stops if
// the exit code is wrong, and then reads the output back with ReadText or an outside tool. The
// scan tests share one reference string, ReportPageOne, and accept a recall of 0.9 because
// recognition is not exact.
std::string ReadText(const std::string& path) {
  auto bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The static local makes pdftotext run at the first call and keeps the text for the rest of the
// process, so the returned reference stays valid in every test that uses it.
const std::string& ReportPageOne() {
  static const std::string text =
      vantrel::testing::RunTool({"pdftotext", "-f", "1", "-l", "1", CorpusPath("lo-report.pdf"), "-"}).output;
  return text;
}

// The parameter is a corpus file name; the fixture adds no state of its own, so the cases do not
// depend on each other.
class HostOcrScan : public ::testing::TestWithParam<const char*> {};

TEST_P(HostOcrScan, OcrInTheLayoutEngineGivesThePagesText) {
  std::string out = ScratchDir() + "/scan.txt";
  auto result = RunProgram({HostTool(), "convert", CorpusPath(GetParam()), out, "--ocr"});
  // A wrong exit code ends the test here, with the host's own output as the message, instead of
  // going on to score a file that may not exist.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Recall is the share of reference words found again: of 200 words, 180 must come back. Exact
  // equality would fail on a single misread letter.
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), ReadText(out)), 0.9);
}

TEST_P(HostOcrScan, TheOcrEngineExportsTextAndHocr) {
  std::string text = ScratchDir() + "/scan.txt";
  auto converted = RunProgram({HostTool(), "convert", CorpusPath(GetParam()), text, "--engine", "ocr"});
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), ReadText(text)), 0.9);

  // For html the output name is a folder, and the page to read is the index.html inside it.
  std::string folder = ScratchDir() + "/hocr";
  auto html = RunProgram({HostTool(), "convert", CorpusPath(GetParam()), folder, "--engine", "ocr", "--format", "html"});
  ASSERT_EQ(html.exitCode, 0) << html.output;
  std::string index = folder + "/index.html";
  // The file was written by this very run, so the linter is run afresh rather than through the
  // cached runner.
  auto lint = vantrel::testing::RunToolUncached({"xmllint", "--html", "--noout", index});
  EXPECT_EQ(lint.exitCode, 0) << lint.output;
  // A complaint printed together with exit code 0 would pass the check above, so the linter must
  // also stay silent.
  EXPECT_TRUE(lint.output.empty()) << lint.output;
  std::string hocr = ReadText(index);
  // These class names are hOCR's marks for a page and for a word; plain HTML with the same text
  // would lack them.
  EXPECT_NE(hocr.find("class=\"ocr_page\""), std::string::npos);
  EXPECT_NE(hocr.find("class=\"ocrx_word\""), std::string::npos);
  // The markup is scored along with the text. That does no harm, as recall counts missing
  // reference words and not additional ones.
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), hocr), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Scans, HostOcrScan, ::testing::Values("scan-jpeg.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in a parameter
                           // name, and the names must differ within the suite. "scan-ccitt-g4.pdf"
                           // becomes "scan_ccitt_g4_pdf". A new file name with some other
                           // punctuation needs another replacement here.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-' || c == '.') c = '_';
                           return name;
                         });

TEST(HostOcr, AWordDocumentOfAScanHoldsItsText) {
  std::string out = ScratchDir() + "/scan.docx";
  auto result = RunProgram({HostTool(), "convert", CorpusPath("scan-ccitt-g4.pdf"), out, "--ocr"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // python-docx lists the paragraphs of the document body in d.paragraphs, not those inside tables
  // or text boxes, so text that ended up there would count as lost.
  auto text = vantrel::testing::RunDebianPython(
      "import sys, docx\nd = docx.Document(sys.argv[1])\nprint('\\n'.join(p.text for p in d.paragraphs))", {out});
  ASSERT_EQ(text.exitCode, 0) << text.output;
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), text.output), 0.9);
}

// Runs tests/tools/scan_table_check.py with `arguments`.
vantrel::testing::ToolResult ScanTableCheck(std::vector<std::string> arguments) {
  // The script's path must come first because the bootstrap below takes it as sys.argv[0]. The
  // vector is a copy, so the caller's list keeps its contents.
  arguments.insert(arguments.begin(), vantrel::testing::SourcePath("tests/tools/scan_table_check.py"));
  // The bootstrap drops its own first argument, so the script sees the path and arguments as if
  // started directly, and the run name '__main__' makes its main block run.
  return vantrel::testing::RunDebianPython(
      "import runpy, sys\nsys.argv = sys.argv[1:]\nrunpy.run_path(sys.argv[0], run_name='__main__')", arguments);
}

// A scan of the tables page (page 1 of rl-tables.pdf at 300 dpi): Word
// keeps every table cell as a paragraph of its own, in the original's
// order, and Excel keeps the cells' text in order. A few cells are misread
// (Q1 as Qi, a rule as "="), so nine in ten are asked for.
TEST(HostOcr, TheCellsOfAScannedTablePageComeThroughInOrder) {
  const std::string source = CorpusPath("rl-tables.pdf");
  const std::string scan = ScratchDir() + "/tables-scan.pdf";
  // The scan is made once, outside the loop, so that both formats are converted from the same
  // image.
  auto made = ScanTableCheck({"scan", source, scan});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  for (const char* format : {"docx", "xlsx"}) {
    SCOPED_TRACE(format);
    const std::string out = ScratchDir() + "/tables." + format;
    auto converted = RunProgram({HostTool(), "convert", scan, out, "--ocr", "--quiet"});
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    auto checked = ScanTableCheck({"cells", source, out, "Quarterly figures", "Horizontal rules only", "No rules",
                                   "Row and column spans"});
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    int cells = 0, ordered = 0, alone = 0;
    // All three numbers must be read. Otherwise the counters would keep their zeros, and zero out
    // of zero satisfies the ratios below.
    ASSERT_EQ(std::sscanf(checked.output.c_str(), "cells %d ordered %d alone %d", &cells, &ordered, &alone), 3)
        << checked.output;
    // The exact count fixes the base of the ratios, so cells that the checker failed to list
    // cannot make them easier to meet.
    EXPECT_EQ(cells, 118);
    // Whole-number form of nine in ten: 118 * 9 is 1062, so 107 ordered cells pass with 1070 and
    // 106 fail with 1060.
    EXPECT_GE(ordered * 10, cells * 9) << checked.output;
    // The count of cells standing alone concerns Word's paragraphs, so it is not asked of the
    // workbook.
    if (std::string(format) == "docx") {
      EXPECT_GE(alone * 10, cells * 9) << checked.output;
    }
  }
}

TEST(HostOcr, ScansConvertedWithoutOcrGetAHint) {
  const struct {
    const char* input;
    const char* output;
    const char* hint;  // null: none
  } cases[] = {
      {"scan-jpeg.pdf", "scan.txt", "vantrel: 1 of 1 pages hold only images: --ocr recognises their text\n"},
      {"scan-ccitt-g4.pdf", "scan.docx", "vantrel: 1 of 1 pages hold only images: --ocr recognises their text\n"},
      {"rl-images.pdf", "images.txt", nullptr},
      {"lo-report.pdf", "report.docx", nullptr},
  };
  for (const auto& c : cases) {
    std::string out = ScratchDir() + "/" + c.output;
    auto result = RunProgram({HostTool(), "convert", CorpusPath(c.input), out});
    EXPECT_EQ(result.exitCode, 0) << c.input << ": " << result.output;
    // Standard error is compared as a whole, so an extra warning fails the case just as a missing
    // hint does. A null hint stands for empty output.
    EXPECT_EQ(result.standardError, c.hint ? c.hint : "") << c.input;
  }
  auto recognised = RunProgram({HostTool(), "convert", CorpusPath("scan-jpeg.pdf"), ScratchDir() + "/scan.txt", "--ocr"});
  EXPECT_EQ(recognised.standardError, "") << "no hint once --ocr is given";
}

TEST(HostOcr, TesseractLanguageNames) {
  std::string out = ScratchDir() + "/scan.txt";
  // The language is given by Tesseract's name for English here; the Chinese test below passes a
  // number to the same option.
  auto result = RunProgram({HostTool(), "convert", CorpusPath("scan-jpeg.pdf"), out, "--ocr", "--ocr-lang", "eng"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_GE(vantrel::testing::WordRecall(ReportPageOne(), ReadText(out)), 0.9);
}

TEST(HostOcr, ChineseInTheRequestedLanguage) {
  std::string out = ScratchDir() + "/cjk.txt";
  auto result = RunProgram({HostTool(), "convert", CorpusPath("lo-cjk.pdf"), out, "--ocr", "--ocr-lang", "100"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // No page range is given to either program, so the reference and the output both cover the whole
  // document.
  std::string reference = vantrel::testing::RunTool({"pdftotext", CorpusPath("lo-cjk.pdf"), "-"}).output;
  // Chinese is written without spaces between words, so the score is taken over Han characters
  // instead of words.
  EXPECT_GE(vantrel::testing::HanRecall(reference, ReadText(out)), 0.9);
}

// The OCR engine's converters export text and hOCR only: the office formats,
// xls and RTF are refused before anything is recognised, and nothing is
// left under the output's name.
TEST(HostOcr, FormatsTheOcrEngineCannotExportAreRefusedFirst) {
  // The messages are searched for as parts of the output, which lets some cases give just the
  // opening words while others spell out the ending too.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"out.docx", "vantrel: docx output is not available from the OCR engine in this build: it exports html, txt; "
                   "for docx use --ocr with the default engine\n"},
      {"out.pptx", "pptx output is not available from the OCR engine"},
      {"out.xlsx", "xlsx output is not available from the OCR engine"},
      {"out.xls", "xls output is not available from the OCR engine"},
      {"out.rtf", "rtf output is not available from the OCR engine"},
      {"out.epub", "epub output is not available from the OCR engine in this build\n"},
  };
  for (const auto& c : cases) {
    // The folder is taken per case because its emptiness is checked at the end.
    std::string dir = ScratchDir();
    auto result = RunProgram({HostTool(), "convert", CorpusPath("scan-jpx.pdf"), dir + "/" + c.name, "--engine", "ocr"});
    EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
    // A message about a conversion error would mean that the engine had been started before the
    // format was turned down.
    EXPECT_EQ(result.output.find("conversion error"), std::string::npos) << "nothing was converted: " << result.output;
    EXPECT_TRUE(IsEmptyFolder(dir)) << c.name;
  }
}

TEST(HostOcr, EncryptedFilesConvertWithTheUserPasswordOnly) {
  std::string out = ScratchDir() + "/enc.txt";
  auto opened = RunProgram(
      {HostTool(), "convert", CorpusPath("enc-rc4-128.pdf"), out, "--engine", "ocr", "--password", "user", "--pages", "1"});
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  // The reference is read with the same password and the same single page, or the recall would be
  // measured against text the host was not asked for.
  std::string reference = vantrel::testing::RunTool(
      {"pdftotext", "-upw", "user", "-f", "1", "-l", "1", CorpusPath("enc-rc4-128.pdf"), "-"}).output;
  EXPECT_GE(vantrel::testing::WordRecall(reference, ReadText(out)), 0.9);

  // A second folder is needed: the first one holds enc.txt from the successful run and could not
  // be empty.
  std::string dir = ScratchDir();
  auto refused = RunProgram(
      {HostTool(), "convert", CorpusPath("enc-rc4-128.pdf"), dir + "/x.txt", "--engine", "ocr", "--password", "wrong"});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_TRUE(IsEmptyFolder(dir));
}

TEST(HostOcr, DamagedFilesAreRefusedWithTheirCode) {
  for (const char* name : {"dmg-truncated.pdf", "dmg-not-a-pdf.pdf", "dmg-empty.pdf"}) {
    for (const char* mode : {"--ocr", "--engine"}) {
      // The mode stays last in the list, because --engine takes its value from the argument
      // appended after it.
      std::vector<std::string> argv = {HostTool(), "convert", CorpusPath(name), ScratchDir() + "/x.txt", "--verbose",
                                       mode};
      if (std::string(mode) == "--engine") argv.push_back("ocr");
      auto result = RunProgram(argv);
      EXPECT_EQ(result.exitCode, 1) << name << " " << mode << ": " << result.output;
      // An empty file is refused before the library is asked.
      if (std::string(name) == "dmg-empty.pdf") {
        EXPECT_NE(result.output.find("the file is empty"), std::string::npos) << result.output;
        continue;
      }
      // The search text stops before the number, so the case asks for some conversion code without
      // fixing which one.
      EXPECT_NE(result.output.find(" (conversion error "), std::string::npos) << result.output;
    }
  }
}

}  // namespace
