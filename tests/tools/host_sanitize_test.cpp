// `vantrel sanitize` on a small file holding an OpenAction JavaScript, a
// page AA, a nested field's AA, a Launch link and a search index, and on a
// real file with links and outline actions: qpdf finds none of them after,
// and the file checks clean. Then the options one at a time and the usage
// errors.

#include <gtest/gtest.h>

#include <regex>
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

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

std::string WriteFixture() {
  const std::string bytes =
      model_test::BuildPdf(
          {"<< /Type /Catalog /Pages 2 0 R /OpenAction << /S /JavaScript /JS (app.alert\\(1\\)) >> "
           "/AcroForm << /Fields [6 0 R] >> /PieceInfo << /SearchIndex << /Private 1 >> >> >>",
           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R] "
           "/AA << /O << /S /JavaScript /JS (3) >> >> >>",
           "<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /A << /S /Launch /F (calc.exe) >> >>",
           "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /Contents (note) >>",
           "<< /T (group) /Kids [7 0 R] >>",
           "<< /Parent 6 0 R /T (inner) /FT /Tx /AA << /K << /S /JavaScript /JS (5) >> >> >>"})
          .bytes;
  const std::string path = Scratch("active.pdf");
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

void ExpectNoneLeft(const std::string& path) {
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", path}).output;
  for (const char* gone : {"/JavaScript", "/Launch", "\"/AA\"", "\"/A\"", "/OpenAction", "/SearchIndex", "/Link"}) {
    EXPECT_EQ(json.find(gone), std::string::npos) << gone << " in " << path;
  }
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
}

TEST(HostSanitize, RemovesEverythingByDefault) {
  const std::string out = Scratch("active-clean.pdf");
  const auto run = RunProgram({HostTool(), "sanitize", WriteFixture(), out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* probe : {"search index: yes", "active content: yes", "links removed: 1",
                            "off-page images and unused objects:", "pages with hidden text: 0"}) {
    EXPECT_NE(run.output.find(probe), std::string::npos) << run.output;
  }
  // The overlap pass turns graphics into pictures: only by name.
  EXPECT_EQ(run.output.find("overlapping graphics"), std::string::npos) << run.output;
  ExpectNoneLeft(out);
  const std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out}).output;
  EXPECT_NE(json.find("/Text"), std::string::npos);

  const std::string real = Scratch("links-clean.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "sanitize", CorpusPath("rl-links-outline.pdf"), real}).exitCode, 0);
  ExpectNoneLeft(real);
  // Nothing is left to find the second time.
  const auto again = RunProgram({HostTool(), "sanitize", real, Scratch("again.pdf")});
  EXPECT_NE(again.output.find("active content: no"), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("search index: no"), std::string::npos) << again.output;
}

int WordCount(const std::string& pdf) {
  std::istringstream text(vantrel::testing::RunToolUncached({"pdftotext", pdf, "-"}).output);
  int words = 0;
  for (std::string word; text >> word;) ++words;
  return words;
}

// The font names pdffonts lists (its two heading lines skipped).
int FontCount(const std::string& pdf) {
  std::istringstream list(vantrel::testing::RunToolUncached({"pdffonts", pdf}).output);
  int lines = 0;
  for (std::string line; std::getline(list, line);) ++lines;
  return lines > 2 ? lines - 2 : 0;
}

// Sanitizing with no option keeps every visible word as text: the words
// pdftotext finds and the fonts pdffonts lists are those of the input,
// on office files whose pages hold overlapping boxes and lines and on the
// first pages of a real manual full of links.
TEST(HostSanitize, NoOptionKeepsTheTextAsText) {
  for (const char* tool : {"pdftotext", "pdffonts", "qpdf"}) {
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << tool << " not installed";
  }
  const std::string manual = Scratch("luatex-1-20.pdf");
  vantrel::testing::RunToolUncached(
      {"qpdf", CorpusPath("real/luatex.pdf"), "--pages", ".", "1-20", "--", manual});
  for (const std::string& in : {CorpusPath("lo-report.pdf"), CorpusPath("lo-landscape.pdf"), CorpusPath("lo-cjk.pdf"),
                                CorpusPath("rl-form.pdf"), CorpusPath("lo-sheet.pdf"), CorpusPath("lo-slides.pdf"),
                                manual}) {
    const std::string out = Scratch("default-clean.pdf");
    const auto run = RunProgram({HostTool(), "sanitize", in, out});
    ASSERT_EQ(run.exitCode, 0) << in << ": " << run.output;
    const int before = WordCount(in);
    ASSERT_GT(before, 10) << in;
    EXPECT_GE(WordCount(out), before * 99 / 100) << in;
    EXPECT_EQ(FontCount(out), FontCount(in)) << in;
    EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;
  }
}

// A tagged page whose link annotation is a Link element's kid (an OBJR)
// and the parent tree's entry for its StructParent 0.
std::string WriteTaggedLinkFixture() {
  const std::string bytes =
      model_test::BuildPdf(
          {"<< /Type /Catalog /Pages 2 0 R /MarkInfo << /Marked true >> /StructTreeRoot 5 0 R >>",
           "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] /StructParents 1 >>",
           "<< /Type /Annot /Subtype /Link /Rect [10 10 50 50] /StructParent 0 "
           "/A << /S /URI /URI (http://example.com/) >> >>",
           "<< /Type /StructTreeRoot /K [6 0 R] /ParentTree 8 0 R /ParentTreeNextKey 2 >>",
           "<< /Type /StructElem /S /Document /P 5 0 R /K [7 0 R] >>",
           "<< /Type /StructElem /S /Link /P 6 0 R /Pg 3 0 R /K [<< /Type /OBJR /Obj 4 0 R /Pg 3 0 R >>] >>",
           "<< /Nums [0 7 0 R 1 []] >>"})
          .bytes;
  const std::string path = Scratch("tagged-link.pdf");
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

// The links sanitize removes, by --links or as active content, leave the
// structure tree too: no OBJR is left and the parent tree keeps only the
// page's entry; qpdf finds the file sound.
TEST(HostSanitize, RemovedLinksLeaveTheStructureTree) {
  const std::string in = WriteTaggedLinkFixture();
  for (const char* option : {"--links", "--active-content"}) {
    const std::string out = Scratch("tagged-link-clean.pdf");
    const auto run = RunProgram({HostTool(), "sanitize", in, out, option});
    ASSERT_EQ(run.exitCode, 0) << option << ": " << run.output;
    const std::string qdf = vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, "-"}).output;
    EXPECT_EQ(qdf.find("/OBJR"), std::string::npos) << option << ":\n" << qdf;
    EXPECT_EQ(qdf.find("/Subtype /Link"), std::string::npos) << option;
    EXPECT_NE(qdf.find("/StructTreeRoot"), std::string::npos) << option;
    EXPECT_EQ(std::regex_search(qdf, std::regex("/Nums \\[\\s*0 ")), false) << option << ":\n" << qdf;
    const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  }
}

TEST(HostSanitize, OptionsChooseWhatGoes) {
  const std::string in = WriteFixture();
  const std::string links = Scratch("links-only.pdf");
  const auto run = RunProgram({HostTool(), "sanitize", in, links, "--links"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("links removed: 1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("search index"), std::string::npos) << run.output;
  std::string json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", links}).output;
  EXPECT_EQ(json.find("/Link"), std::string::npos);
  EXPECT_NE(json.find("/OpenAction"), std::string::npos);
  EXPECT_NE(json.find("/SearchIndex"), std::string::npos);

  const std::string index = Scratch("index-only.pdf");
  ASSERT_EQ(RunProgram({HostTool(), "sanitize", in, index, "--search-index"}).exitCode, 0);
  json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", index}).output;
  EXPECT_EQ(json.find("/SearchIndex"), std::string::npos);
  EXPECT_NE(json.find("/OpenAction"), std::string::npos);
}

// rl-graphics' shapes overlap: they become one RGB picture with its soft
// mask, and the file stays sound for qpdf. On the office files, whose
// boxes and lines overlap, the graphics become pictures of their own
// boxes, never of the page, and every word stays text. The host warns.
TEST(HostSanitize, OverlapsTurnOnlyTheOverlappingGraphicsIntoPictures) {
  const std::string out = Scratch("graphics-flat.pdf");
  const auto run = RunProgram({HostTool(), "sanitize", CorpusPath("rl-graphics.pdf"), out, "--overlaps"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("pages with overlapping graphics: 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("warning: the overlapping graphics on 1 page are turned into pictures"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("active content"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", out}).output;
  EXPECT_NE(list.find(" image "), std::string::npos) << list;
  const auto again = RunProgram({HostTool(), "sanitize", out, Scratch("graphics-again.pdf"), "--overlaps"});
  EXPECT_NE(again.output.find("pages with overlapping graphics: 0"), std::string::npos) << again.output;

  for (const char* name : {"lo-report.pdf", "lo-landscape.pdf", "lo-cjk.pdf", "rl-form.pdf", "lo-sheet.pdf"}) {
    const std::string in = CorpusPath(name);
    const std::string flat = Scratch(std::string("flat-") + name);
    const auto done = RunProgram({HostTool(), "sanitize", in, flat, "--overlaps"});
    ASSERT_EQ(done.exitCode, 0) << name << ": " << done.output;
    EXPECT_NE(done.output.find("pages with overlapping graphics: 1"), std::string::npos) << done.output;
    EXPECT_GE(WordCount(flat), WordCount(in) * 99 / 100) << name;
    EXPECT_EQ(FontCount(flat), FontCount(in)) << name;
    // No picture is as large as the page (its first line of numbers).
    std::istringstream rows(vantrel::testing::RunToolUncached({"pdfimages", "-list", flat}).output);
    const std::string info = vantrel::testing::RunToolUncached({"pdfinfo", flat}).output;
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    const double pageWidth = std::stod(info.substr(at + 10));
    std::string row;
    std::getline(rows, row);
    std::getline(rows, row);
    int pictures = 0;
    while (std::getline(rows, row)) {
      std::istringstream fields(row);
      std::string page, number, type;
      int width = 0;
      fields >> page >> number >> type >> width;
      if (type != "image") continue;
      ++pictures;
      EXPECT_LT(width, pageWidth) << name << ": " << row;
    }
    EXPECT_GT(pictures, 0) << name;
  }
}

// White text on a white page beside black text: --hidden-text alone drops
// the white words and nothing else; the page looks the same.
TEST(HostSanitize, HiddenTextGoesAndThePageLooksTheSame) {
  const std::string content =
      "BT /F1 14 Tf 20 150 Td (Shown words) Tj ET 1 g BT /F1 14 Tf 20 100 Td (Secret words) Tj ET";
  const std::string bytes = model_test::OnePagePdf(
      content, "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  const std::string in = Scratch("white-text.pdf");
  vantrel::testing::WriteFileBytes(in, bytes.data(), bytes.size());
  const std::string out = Scratch("white-text-clean.pdf");
  const auto run = RunProgram({HostTool(), "sanitize", in, out, "--hidden-text"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("pages with hidden text: 1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("search index"), std::string::npos) << run.output;
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", out, "-"}).output;
  EXPECT_NE(text.find("Shown words"), std::string::npos) << text;
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  for (const std::string& file : {in, out}) {
    vantrel::testing::RunToolUncached({"pdftoppm", "-r", "36", "-singlefile", file, file});
  }
  EXPECT_EQ(vantrel::testing::ReadFileBytes(in + ".ppm"), vantrel::testing::ReadFileBytes(out + ".ppm"));
  EXPECT_FALSE(vantrel::testing::ReadFileBytes(in + ".ppm").empty());
}

TEST(HostSanitize, UsageErrorsAreExplained) {
  const std::string in = CorpusPath("mu-annots.pdf");
  vantrel::testing::ExpectUsageErrors({
      {{"sanitize", in}, "sanitize needs INPUT and OUTPUT"},
      {{"sanitize", in, Scratch("x.pdf"), "--everything"}, "unknown sanitize option \"--everything\""},
      {{"sanitize", in, Scratch("x.pdf"), "--password"}, "--password needs a value"},
  });
  const auto damaged = RunProgram({HostTool(), "sanitize", CorpusPath("dmg-not-a-pdf.pdf"), Scratch("y.pdf")});
  EXPECT_NE(damaged.exitCode, 0);
  EXPECT_NE(damaged.exitCode, 2);
}

}  // namespace
