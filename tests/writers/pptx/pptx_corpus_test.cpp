// Corpus files converted to presentations by the example host, as a user
// converts them: every package passes unzip, xmllint and the lxml check,
// and LibreOffice shows as many pages as the source, of the largest device
// width and height of its pages, with its words (characters for CJK).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/host_corpus_conversion.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

struct CorpusCase {
  const char* file;
  // Word recall floor against the source's pdftotext (characters where
  // `characters` is set), and why it is not 0.95 where it is lower.
  double floor;
  bool characters;
};

const CorpusCase kCases[] = {
    {"lo-slides.pdf", 0.95, false},
    // LibreOffice renders the TeX fonts with substitutes wider than the
    // measured ones: the boxes of one line do not wrap and letters are
    // spaced less than a word break apart, so only the lowered "E" of
    // "TeX", the accents TeX draws over letters and CJK names glued to
    // Latin ones come apart.
    {"real/tug2003-slides.pdf", 0.97, false},
    // pdftotext reads the source's column break and footnote mark into
    // neighbouring words, and the big operators of the CMEX font as codes.
    {"tex-article.pdf", 0.97, false},
    // The same with Type 3 fonts: pdftotext of the source also keeps the
    // hyphens of split words; letters spaced a tenth apart printed the web
    // address as four words.
    {"tex-article-type3.pdf", 0.92, false},
    // Math: pdftotext glues the source's scripts to their bases and shows
    // stretched accents and radicals apart; the print sets them as runs of
    // their own. A line of boxes too narrow for the substitute font broke
    // inside a character (U+FFFD, checked below) and lost its words.
    {"real/test-word-latinmodern_math.pdf", 0.75, false},
    // The page export writes no space runs between the words of lines
    // turned by 90 or 270 degrees, so words run together.
    {"rl-rotation.pdf", 0.95, true},
    {"rl-images.pdf", 0.95, false},
    {"rl-graphics.pdf", 0.95, false},
    {"rl-tables.pdf", 0.95, false},
    {"rl-links-outline.pdf", 0.95, false},
    {"rl-text-lists.pdf", 0.95, false},
    {"rl-cjk.pdf", 0.95, true},
    // A page of lines turned and slanted by 26.57 degrees: pdftotext reads
    // the source's lines in pieces of a few letters wherever their baseline
    // drifts, and the print's turned boxes (their letters spaced to the
    // slanted glyphs' length) in pieces that fall elsewhere. Words cut into
    // letters as upright boxes printed 0.62.
    {"pdfjs/bug946506.pdf", 0.7, false},
};

// `source` converted by the example host to `output` and printed by
// Impress: the print's path, empty (with a failure added) when either
// step fails.
std::string PrintedByImpress(const std::string& source, const std::string& output) {
  ToolResult converted = ConvertThroughHost(source, output);
  if (converted.exitCode != 0) {
    ADD_FAILURE() << "converting " << source << ": " << converted.output;
    return {};
  }
  return ConvertWithLibreOffice(output);
}

// How often `word` stands as a whole word in `text`.
size_t WordCount(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  size_t n = 0;
  for (std::string w; words >> w;) n += w == word ? 1 : 0;
  return n;
}

// The largest device width and height of the pages pdfinfo reports.
std::pair<double, double> LargestDeviceExtent(const std::string& pdf, int pages) {
  std::string info = RunTool({"pdfinfo", "-f", "1", "-l", std::to_string(pages), pdf}).output;
  std::istringstream lines(info);
  std::string line;
  double width = 0, height = 0, largestWidth = 0, largestHeight = 0;
  while (std::getline(lines, line)) {
    int number = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &width, &height) == 3) continue;
    int rotation = 0;
    if (std::sscanf(line.c_str(), "Page %d rot: %d", &number, &rotation) == 2) {
      if (rotation % 180 != 0) std::swap(width, height);
      largestWidth = std::max(largestWidth, width);
      largestHeight = std::max(largestHeight, height);
    }
  }
  return {largestWidth, largestHeight};
}

// The words pdftotext -bbox reads on page 1 of `pdf`, each with its left
// and upper edge (y down); -bbox keeps a hyphen that ends a line.
std::vector<std::tuple<std::string, double, double>> WordBoxes(const std::string& pdf) {
  const std::string out = RunToolUncached({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).output;
  static const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)re");
  std::vector<std::tuple<std::string, double, double>> words;
  for (std::sregex_iterator it(out.begin(), out.end(), word), end; it != end; ++it)
    words.emplace_back((*it)[3].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()));
  return words;
}

// Table cell text as Impress prints it stands on the source's lines, not
// raised by the space before the cell's first line, which Impress does not
// set (rl-tables' cells printed up to 9 points high).
TEST(PptxCorpusPrint, ImpressSetsTableCellTextOnTheSourcesLines) {
  struct Case {
    const char* file;
    std::vector<std::string> words;
  };
  for (const Case& c : {Case{"rl-tables.pdf", {"Q2", "65,629", "Summary", "merged", "x", "z"}},
                        Case{"lo-report.pdf", {"Units", "797", "Delivery", "13,287.64", "85.61"}}}) {
    SCOPED_TRACE(c.file);
    const std::string source = CorpusPath(c.file);
    const std::string output = ScratchDir() + "/cells-" + std::string(c.file) + ".pptx";
    const std::string pdf = PrintedByImpress(source, output);
    ASSERT_FALSE(pdf.empty());
    const auto want = WordBoxes(source);
    const auto got = WordBoxes(pdf);
    for (const std::string& text : c.words) {
      auto same = [&](const auto& word) { return std::get<0>(word) == text; };
      auto w = std::find_if(want.begin(), want.end(), same);
      auto g = std::find_if(got.begin(), got.end(), same);
      ASSERT_NE(w, want.end()) << text;
      ASSERT_NE(g, got.end()) << text;
      // The substitute fonts' boxes differ by up to 2.5 points from the
      // source's, for the page's plain text too.
      EXPECT_NEAR(std::get<2>(*g), std::get<2>(*w), 3.0) << text;
      EXPECT_NEAR(std::get<1>(*g), std::get<1>(*w), 3.0) << text;
    }
  }
}

// Impress spaces a run's last letter too: a word spaced out to its extent
// must not part from the footnote mark after it by that spacing, which
// pdftotext reads as a word space ("paragraphs 1.", "document ‡"). In the
// article the mark stands 0.005 points after its word; in the slides
// pdftotext reads the word and its mark as one.
TEST(PptxCorpusPrint, FootnoteMarksPrintAgainstTheirWords) {
  const std::string printed = PrintedByImpress(CorpusPath("tex-article.pdf"), ScratchDir() + "/marks-tex-article.pptx");
  ASSERT_FALSE(printed.empty());
  const std::string boxes = RunToolUncached({"pdftotext", "-bbox", printed, "-"}).output;
  static const std::regex pair(R"re(xMax="([-\d.]+)"[^>]*>paragraphs</word>\s*<word xMin="([-\d.]+)"[^>]*>1</word>)re");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(boxes, m, pair)) << "the mark follows its word on the line";
  EXPECT_LT(std::stod(m[2]) - std::stod(m[1]), 0.3) << "a tenth of a 3-point space at 10 points";

  const std::string slidesPrint =
      PrintedByImpress(CorpusPath("real/tug2003-slides.pdf"), ScratchDir() + "/marks-tug2003-slides.pptx");
  ASSERT_FALSE(slidesPrint.empty());
  const std::string source = PdfText(CorpusPath("real/tug2003-slides.pdf"));
  EXPECT_GE(WordCount(source, "document\u2021"), 1u);
  EXPECT_EQ(WordCount(PdfText(slidesPrint), "document\u2021"), WordCount(source, "document\u2021"));
}

// The article's display formula opens with an italic "E" that the
// substitute italic draws 6.1 points wide against the page's 7.35, a
// thick space before "=". Spacing after the lone letter would only widen
// that space to 4.1 points, past the 4 points up to which pdftotext reads
// "E=" as on the page; the letter keeps the page's gap after it instead.
TEST(PptxCorpusPrint, ALetterPrintedNarrowerKeepsThePagesGapAfterIt) {
  const std::string source = CorpusPath("tex-article.pdf");
  const std::string output = ScratchDir() + "/gap-tex-article.pptx";
  const std::string pdf = PrintedByImpress(source, output);
  ASSERT_FALSE(pdf.empty());
  // The gap from the end of "E" to "=" by pdftotext -bbox.
  auto gap = [](const std::string& file) {
    const std::string out = RunToolUncached({"pdftotext", "-bbox", file, "-"}).output;
    static const std::regex pair(
        R"re(xMax="([-\d.]+)"[^>]*>E</word>\s*<word xMin="([-\d.]+)"[^>]*>=</word>)re");
    std::smatch m;
    return std::regex_search(out, m, pair) ? std::stod(m[2]) - std::stod(m[1]) : -1.0;
  };
  const double want = gap(source);
  ASSERT_GT(want, 3.0);
  EXPECT_NEAR(gap(pdf), want, 0.5);
  ASSERT_EQ(WordCount(PdfText(source), "E="), 1u);
  EXPECT_EQ(WordCount(PdfText(pdf), "E="), 1u);
}

// lo-report's list items open with a bullet that the print's font draws
// 1.9 points wider than the page, and Impress narrows no run of one letter
// by its spacing: the word space after the bullet gives that width up, so
// that the item's text starts where the source's does, as the numbered
// items' and the items' second lines do (it printed 2 points to the right).
TEST(PptxCorpusPrint, ListTextStartsWhereTheSourcesDoesAfterAWiderBullet) {
  const std::string source = CorpusPath("lo-report.pdf");
  const std::string output = ScratchDir() + "/bullets-lo-report.pptx";
  const std::string pdf = PrintedByImpress(source, output);
  ASSERT_FALSE(pdf.empty());
  const auto want = WordBoxes(source);
  const auto got = WordBoxes(pdf);
  size_t items = 0;
  for (const auto& [text, x, y] : want) {
    // The lines of the bulleted and numbered items, at 108.1 points (the
    // headings stand at 110).
    if (x < 105.0 || x > 109.0) continue;
    ++items;
    auto same = [&, t = text, top = y](const auto& word) {
      return std::get<0>(word) == t && std::fabs(std::get<2>(word) - top) < 3.0;
    };
    auto g = std::find_if(got.begin(), got.end(), same);
    ASSERT_NE(g, got.end()) << text;
    EXPECT_NEAR(std::get<1>(*g), x, 0.5) << text;
  }
  EXPECT_EQ(items, 12u);
}

// rl-rotation's line at 45 degrees reaches the slide as words turned a
// quarter, one box each, parted where pdftotext parts the source's ("an gl
// e 45"). Each prints on its own baseline, as the source draws it: a line
// height taken from a box its glyphs' drift widens set "e" 5 points off the
// others and printed "gle".
TEST(PptxCorpusPrint, AnAngledLinePrintsOnTheSourcesBaselines) {
  const std::string source = CorpusPath("rl-rotation.pdf");
  const std::string output = ScratchDir() + "/angled-rl-rotation.pptx";
  const std::string pdf = PrintedByImpress(source, output);
  ASSERT_FALSE(pdf.empty());
  const auto want = WordBoxes(source);
  const auto got = WordBoxes(pdf);
  double low = 1e9, high = -1e9;
  for (const std::string text : {"an", "gl", "e", "45"}) {
    auto same = [&](const auto& word) { return std::get<0>(word) == text; };
    auto w = std::find_if(want.begin(), want.end(), same);
    auto g = std::find_if(got.begin(), got.end(), same);
    ASSERT_NE(w, want.end()) << text;
    ASSERT_NE(g, got.end()) << text;
    low = std::min(low, std::get<1>(*g) - std::get<1>(*w));
    high = std::max(high, std::get<1>(*g) - std::get<1>(*w));
  }
  EXPECT_LT(high - low, 2.0) << "the words' shifts across the page";
  const std::string sourceText = PdfText(source);
  const std::string printText = PdfText(pdf);
  for (const char* word : {"an", "gl", "e"}) {
    ASSERT_EQ(WordCount(sourceText, word), 1u) << word;
    EXPECT_EQ(WordCount(printText, word), 1u) << word << "\n" << printText;
  }
}

// The first page of the tracemonkey paper sets its justified columns with
// word spaces narrower than the substitute font's. Impress leaves a space
// run's narrowing spacing out and never narrows a justified line's spaces
// itself, so each tight line wrapped before its last word ("can" went
// down from "... code that can"), every later line of the paragraph broke
// elsewhere than the page's, and the hyphens of split words ("al-",
// "discov-") printed inside lines ("al-ternative"). The lines print as
// the page breaks them.
TEST(PptxCorpusPrint, TightJustifiedLinesKeepThePagesLineBreaks) {
  const std::string source = CorpusPath("pdfjs/issue19239-page1.pdf");
  const std::string pdf = PrintedByImpress(source, ScratchDir() + "/tight-tracemonkey-1.pptx");
  ASSERT_FALSE(pdf.empty());
  const std::string sourceText = PdfText(source);
  const std::string printText = PdfText(pdf);
  for (const char* line : {"is available, traditional compilers need to emit generic code that can\n",
                           "that identifies frequently executed loop traces at run-time and then\n"}) {
    ASSERT_NE(sourceText.find(line), std::string::npos) << line;
    EXPECT_NE(printText.find(line), std::string::npos) << line << "\n" << printText;
  }
  for (const char* word : {"alternative", "actual", "discovered", "popular", "programming"}) {
    EXPECT_EQ(WordCount(printText, word), WordCount(sourceText, word)) << word;
  }
  for (const char* split : {"al-ternative", "ac-tual", "discov-ered", "pop-ular", "pro-gramming"}) {
    EXPECT_EQ(WordCount(printText, split), 0u) << split;
  }
  // pdftotext reads the page's author marks apart from the commas after
  // them ("Eich∗ ,", half a point apart), the print's as one ("Eich∗,"):
  // 22 of the page's items (0.953 before).
  EXPECT_GE(TokenRecall(sourceText, printText, false), 0.97);
}

// issue14415 rules a box around every word, each as wide as its word's
// glyphs and so a little narrower than its advance, and its second
// paragraph becomes a table of one word a cell: Impress wrapped the last
// letters of the widest words inside their cells ("Signature", "s").
// Every word of the two ruled lines prints whole.
TEST(PptxCorpusPrint, WordsInCellsTheirSizePrintWhole) {
  const std::string source = CorpusPath("pdfjs/issue14415.pdf");
  const std::string pdf = PrintedByImpress(source, ScratchDir() + "/cells-issue14415.pptx");
  ASSERT_FALSE(pdf.empty());
  const std::string printText = PdfText(pdf);
  size_t checked = 0;
  for (const auto& [text, left, top] : WordBoxes(source)) {
    // The ruled lines; pdftotext reads "agreement" and "on" there as one.
    if (top < 140 || top > 172 || text == "agreementon") continue;
    ++checked;
    EXPECT_GE(WordCount(printText, text), 1u) << text;
  }
  EXPECT_GE(checked, 25u);
}

// rl-text-lists' items open with a bullet, number or letter a size larger
// than their text, set on a baseline two points lower. The box of an item
// is placed so that the baseline most of its first line stands on lands on
// the source's: placed by the label's, the items' text printed two points
// low (and the text after a number or letter up to 1.6 points right).
TEST(PptxCorpusPrint, ListItemsPrintOnTheirTextsBaseline) {
  const std::string source = CorpusPath("rl-text-lists.pdf");
  const std::string pdf = PrintedByImpress(source, ScratchDir() + "/items-rl-text-lists.pptx");
  ASSERT_FALSE(pdf.empty());
  const auto want = PageWordBoxes(source, 1);
  const auto got = PageWordBoxes(pdf, 1);
  // How far the print sets a word's box off the source's (the substitute
  // font's box is lower), and its left edge.
  auto offset = [&](const std::string& text, float bottom) -> std::pair<float, float> {
    for (const auto& [w, l, b] : want) {
      if (w != text || std::fabs(b - bottom) > 1.0f) continue;
      for (const auto& [t, gl, gb] : got) {
        if (t == text && std::fabs(gb - b) < 6.0f && std::fabs(gl - l) < 6.0f) return {gb - b, gl - l};
      }
    }
    return {1e9f, 1e9f};
  };
  // The first paragraph's first word, a line of plain text.
  const float plain = offset("Render", 118.1f).first;
  ASSERT_LT(std::fabs(plain), 3.0f);
  size_t items = 0;
  for (const auto& [text, bottom] : std::vector<std::pair<std::string, float>>{
           {"Stream", 226.1f}, {"Writer", 256.1f}, {"Attachment", 274.1f}, {"Field", 292.1f}, {"Glyph", 310.1f},
           {"Render", 328.1f}, {"Metadata", 358.1f}, {"Annotation", 376.1f}, {"Engine", 394.1f}, {"Image", 412.1f}}) {
    const auto [down, right] = offset(text, bottom);
    EXPECT_NEAR(down, plain, 0.6f) << text;
    EXPECT_NEAR(right, 0.0f, 0.5f) << text;
    ++items;
  }
  EXPECT_EQ(items, 10u);
}

// On a page of the TUG 2003 slides the heading "4. ConTeXt" and a list line
// ending in "ConTeXt" are lines alone in their boxes, with TeX's E set 4.8
// points below the line. Impress sets such a line's bottom below the
// lowered letter and its baseline a fifth of the size above that bottom,
// so the box moves down by what the letter reaches below the others: both
// lines printed 4.6 points high, now on the source's lines as the list
// line without a logo above them.
TEST(PptxCorpusPrint, ALineWithALoweredLetterPrintsOnItsBaseline) {
  const std::string page = ScratchDir() + "/logo-tug2003-slides.pdf";
  ToolResult cut =
      RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath("real/tug2003-slides.pdf"), "10", "--", page});
  ASSERT_EQ(cut.exitCode, 0) << cut.output;
  const std::string pdf = PrintedByImpress(page, ScratchDir() + "/logo-tug2003-slides.pptx");
  ASSERT_FALSE(pdf.empty());
  const auto want = PageWordBoxes(page, 1);
  const auto got = PageWordBoxes(pdf, 1);
  // How far the print sets the word at `bottom` below the source's.
  auto down = [&](const std::string& text, float bottom) {
    for (const auto& [w, l, b] : want) {
      if (w != text || std::fabs(b - bottom) > 1.0f) continue;
      for (const auto& [t, gl, gb] : got) {
        if (t == text && std::fabs(gb - b) < 8.0f && std::fabs(gl - l) < 6.0f) return gb - b;
      }
    }
    return 1e9f;
  };
  // The dash of the list line above, which holds no logo.
  const float plain = down("\u2013", 309.1f);
  ASSERT_LT(std::fabs(plain), 5.0f);
  EXPECT_NEAR(down("4.", 165.5f), plain, 1.2f) << "the heading";
  EXPECT_NEAR(down("\u2013", 343.6f), plain, 1.2f) << "the list line ending in the logo";
}

// A page of the luatex manual lists parameter names in rows of up to four
// columns, each row a line of its own box that does not wrap. Impress
// fits such a box to its text about the box's centre: a row that its font
// (with the space after the row) sets a few points wider than the page
// moved left by half that, all rows 1 to 1.4 points off their margin.
// Boxes of single lines keep their size, and every line starts at its
// source's left edge.
TEST(PptxCorpusPrint, LinesOfBoxesThatDoNotWrapStartAtTheirMargin) {
  const std::string page = ScratchDir() + "/rows-luatex.pdf";
  ToolResult cut = RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath("real/luatex.pdf"), "203", "--", page});
  ASSERT_EQ(cut.exitCode, 0) << cut.output;
  const std::string pdf = PrintedByImpress(page, ScratchDir() + "/rows-luatex.pptx");
  ASSERT_FALSE(pdf.empty());
  ExpectPageOnItsLines(page, 1, pdf);
  const auto got = PageWordBoxes(pdf, 1);
  size_t starts = 0;
  for (const auto& [text, left, bottom] : PageWordBoxes(page, 1)) {
    // The words that open a line at the text's left margin (56.7 points).
    if (left > 60.0f || bottom > 770.0f) continue;
    ++starts;
    float best = 1e9f;
    for (const auto& [t, l, b] : got) {
      if (t == text && std::fabs(b - bottom) < 3.0f && std::fabs(l - left) < std::fabs(best)) best = l - left;
    }
    EXPECT_LE(std::fabs(best), 0.5f) << text << " at " << bottom;
  }
  EXPECT_GE(starts, 40u);
}

// The luatex manual's contents page links each entry's line, leader and
// page number to the entry's page. Impress prints every linked run as a
// field, which loses the run's spacing and size: entries printed with
// their numbers spread out letter by letter, part of a title shrunk and
// the leaders' gaps closed up. The slide links each entry's box instead,
// and the entries print on their lines and at their places.
TEST(PptxCorpusPrint, LinkedContentsEntriesPrintAtTheirPlaces) {
  const std::string page = ScratchDir() + "/contents-luatex.pdf";
  ToolResult cut = RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath("real/luatex.pdf"), "6", "--", page});
  ASSERT_EQ(cut.exitCode, 0) << cut.output;
  const std::string output = ScratchDir() + "/contents-luatex.pptx";
  const std::string pdf = PrintedByImpress(page, output);
  ASSERT_FALSE(pdf.empty());
  ExpectPageOnItsLines(page, 1, pdf);
  const auto want = PageWordBoxes(page, 1);
  const auto got = PageWordBoxes(pdf, 1);
  size_t placed = 0;
  for (const auto& [text, left, bottom] : want) {
    for (const auto& [t, l, b] : got) {
      if (t == text && std::fabs(l - left) <= 3.0f && std::fabs(b - bottom) <= 3.0f) {
        ++placed;
        break;
      }
    }
  }
  EXPECT_GE(placed, want.size() * 9 / 10) << placed << " of " << want.size() << " words within three points";
  // The entries keep their links, on their boxes.
  const std::string folder = ScratchDir() + "/contents-luatex";
  ASSERT_EQ(RunToolUncached({"sh", "-c", "rm -rf \"$2\" && mkdir -p \"$2\" && unzip -q -o \"$1\" -d \"$2\"", "sh",
                             output, folder})
                .exitCode,
            0);
  const std::string slide = RunToolUncached({"cat", folder + "/ppt/slides/slide1.xml"}).output;
  static const std::regex boxLink(R"re(<p:cNvPr id="\d+" name="Text Box\d+">\s*<a:hlinkClick r:id="rId\d+")re");
  const auto links = std::distance(std::sregex_iterator(slide.begin(), slide.end(), boxLink), std::sregex_iterator());
  EXPECT_GE(links, 40);
  static const std::regex anyLink("<a:hlinkClick ");
  EXPECT_EQ(std::distance(std::sregex_iterator(slide.begin(), slide.end(), anyLink), std::sregex_iterator()), links)
      << "no run keeps a link of its own";
}

class PptxCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(PptxCorpus, ConvertedPresentationsPassTheChecksAndShowThePages) {
  const CorpusCase& c = GetParam();
  std::string source = CorpusPath(c.file);
  std::string base = std::string(c.file).substr(std::string(c.file).rfind('/') + 1);
  std::string output = ScratchDir() + "/" + base.substr(0, base.size() - 4) + ".pptx";
  ToolResult converted = ConvertThroughHost(source, output);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  std::string folder = Unpack(output);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(LintFolder(folder), "");
  EXPECT_EQ(PackageProblems(output), "");

  int pages = PdfPageCount(source);
  std::string pdf = ConvertWithLibreOffice(output);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), pages);
  auto [width, height] = LargestDeviceExtent(source, pages);
  auto [shownWidth, shownHeight] = LargestDeviceExtent(pdf, 1);
  EXPECT_NEAR(shownWidth, width, 0.5);
  EXPECT_NEAR(shownHeight, height, 0.5);
  EXPECT_GE(TokenRecall(PdfText(source), PdfText(pdf), c.characters), c.floor);

  if (base == "test-word-latinmodern_math.pdf") {
    EXPECT_EQ(PdfText(pdf).find("\uFFFD"), std::string::npos);
  }
  if (base == "tex-article.pdf") {
    // The introduction's "po-" ends its line and "sition." opens the next at
    // the column's edge, as on the page: the slide keeps the hyphen, so
    // Impress breaks the paragraph's lines where the page does.
    double hyphenTop = -1, restLeft = -1, restTop = -1;
    for (const auto& [text, left, top] : WordBoxes(pdf)) {
      EXPECT_NE(text, "position.");
      if (text == "po-") hyphenTop = top;
      if (text == "sition.") restLeft = left, restTop = top;
    }
    ASSERT_GT(hyphenTop, 0);
    EXPECT_NEAR(restLeft, 72, 2);
    EXPECT_NEAR(restTop - hyphenTop, 12, 2) << "the next line";
  }
  if (base == "rl-images.pdf") {
    // Every picture's media part decodes.
    ToolResult decoded = RunDebianPython(
        "import glob, sys\nfrom PIL import Image\nnames = sorted(glob.glob(sys.argv[1] + '/ppt/media/*'))\n"
        "for name in names:\n  image = Image.open(name)\n  image.load()\nprint(len(names))\n",
        {folder});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_GE(std::atoi(decoded.output.c_str()), 1) << decoded.output;
  }
  if (base == "rl-links-outline.pdf") {
    std::string rels = RunToolUncached({"sh", "-c", "cat \"$1\"/ppt/slides/_rels/*.rels", "sh", folder}).output;
    EXPECT_NE(rels.find("relationships/hyperlink\" Target=\"https://example.org/docs\" TargetMode=\"External\""),
              std::string::npos);
    EXPECT_NE(rels.find("relationships/slide\" Target=\"slide"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PptxCorpus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
