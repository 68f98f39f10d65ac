// Corpus files converted to HTML through the example host and printed by
// Chromium, as a user prints the viewer's pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

struct WordBox {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The words of page `page` of `pdf` with their edges (y down).
std::vector<WordBox> WordBoxes(const std::string& pdf, int page = 1) {
  const std::string out =
      RunToolUncached({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).output;
  static const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> words;
  for (std::sregex_iterator it(out.begin(), out.end(), word), end; it != end; ++it)
    words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                     std::stod((*it)[4].str())});
  return words;
}

// Converts a corpus file (a path inside the corpus) to HTML with the example
// host and prints the viewer page with Chromium; the print's path, empty on
// failure.
std::string PrintedHtml(const std::string& file) {
  const std::string name = file.substr(file.rfind('/') + 1);
  const std::string stem = name.substr(0, name.size() - 4);
  const std::string folder = ScratchDir() + "/" + stem + ".html";
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", CorpusPath(file), folder, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  if (run.exitCode != 0) return "";
  const std::string printed = ScratchDir() + "/" + stem + ".print.pdf";
  ToolResult print = RunToolUncached(
      {"timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000",
       "--no-pdf-header-footer", "--print-to-pdf=" + printed, "file://" + folder + "/index.html"});
  EXPECT_EQ(print.exitCode, 0);
  return print.exitCode == 0 ? printed : "";
}

// The share of dark pixels (below half grey) in a box of page `page` of
// `pdf`, rendered by pdftoppm at 72 dpi (one pixel a point).
double DarkShare(const std::string& pdf, int page, const WordBox& box) {
  const std::string stem = ScratchDir() + "/crop";
  RunToolUncached({"pdftoppm", "-r", "72", "-gray", "-f", std::to_string(page), "-l", std::to_string(page), "-x",
                   std::to_string(static_cast<int>(box.left)), "-y", std::to_string(static_cast<int>(box.top)), "-W",
                   std::to_string(static_cast<int>(box.right - box.left) + 1), "-H",
                   std::to_string(static_cast<int>(box.bottom - box.top) + 1), "-singlefile", pdf, stem});
  const std::vector<uint8_t> pgm = ReadFileBytes(stem + ".pgm");
  // "P5", width, height, maximum, each after white space, then the bytes.
  size_t at = 0;
  for (int fields = 0; fields < 4 && at < pgm.size(); ++fields) {
    while (at < pgm.size() && !std::isspace(pgm[at])) ++at;
    ++at;
  }
  if (at >= pgm.size()) return 0;
  size_t dark = 0;
  for (size_t i = at; i < pgm.size(); ++i) dark += pgm[i] < 128;
  return static_cast<double>(dark) / static_cast<double>(pgm.size() - at);
}

// The colour of the pixel at (x, y) points of page `page` of `pdf`,
// rendered by pdftoppm at 72 dpi; empty when it cannot be read.
std::vector<int> PixelAt(const std::string& pdf, int page, double x, double y) {
  const std::string stem = ScratchDir() + "/pixel";
  RunToolUncached({"pdftoppm", "-r", "72", "-f", std::to_string(page), "-l", std::to_string(page), "-x",
                   std::to_string(static_cast<int>(x)), "-y", std::to_string(static_cast<int>(y)), "-W", "1", "-H",
                   "1", "-singlefile", pdf, stem});
  const std::vector<uint8_t> ppm = ReadFileBytes(stem + ".ppm");
  // "P6", width, height, maximum, each after white space, then the bytes.
  size_t at = 0;
  for (int fields = 0; fields < 4 && at < ppm.size(); ++fields) {
    while (at < ppm.size() && !std::isspace(ppm[at])) ++at;
    ++at;
  }
  if (at + 3 > ppm.size()) return {};
  return {ppm[at], ppm[at + 1], ppm[at + 2]};
}

// How far the footnote's mark stands above the footnote's first word: the
// lower edge of the "A" before "footnote" less that of the "1" just left of
// it (the reading order of the print may put the mark elsewhere); NaN when
// either is missing.
double FootnoteMarkRaise(const std::vector<WordBox>& words) {
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].text != "A" || words[i + 1].text != "footnote") continue;
    for (const WordBox& mark : words) {
      if (mark.text == "1" && mark.left < words[i].left && mark.left > words[i].left - 10 &&
          std::fabs(mark.bottom - words[i].bottom) < 6)
        return words[i].bottom - mark.bottom;
    }
  }
  return NAN;
}

// The article's footnote opens with its raised mark: printed, the mark
// stands above the footnote's line as on the source page, not on it.
TEST(HtmlCorpusPrint, AFootnoteKeepsItsRaisedMark) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("tex-article.pdf");
  ASSERT_FALSE(printed.empty());
  const double source = FootnoteMarkRaise(WordBoxes(CorpusPath("tex-article.pdf")));
  ASSERT_GT(source, 2.5);
  // Footnote lines: the mark 2.8 points up at 6 points, the text at 8
  // points; Chromium's fonts sit a little differently from TeX's.
  EXPECT_GT(FootnoteMarkRaise(WordBoxes(printed)), 1.5);
}

// How far apart, across the page, the print's words of rl-rotation's line
// at 45 degrees stand from the source's: the largest less the smallest
// shift of their left edges. pdftotext reads the line as words turned a
// quarter, parted where the baseline steps ("an gl e 45").
double AngledLineSpread(const std::vector<WordBox>& source, const std::vector<WordBox>& printed) {
  double low = 1e9, high = -1e9;
  for (const char* text : {"an", "gl", "e", "45"}) {
    const WordBox *want = nullptr, *got = nullptr;
    for (const WordBox& w : source) want = !want && w.text == text ? &w : want;
    for (const WordBox& w : printed) got = !got && w.text == text ? &w : got;
    if (!want || !got) return 1e9;
    low = std::min(low, got->left - want->left);
    high = std::max(high, got->left - want->left);
  }
  return high - low;
}

// How often `word` stands as a word of its own in `text`.
size_t CountWord(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  size_t n = 0;
  for (std::string w; words >> w;) n += w == word ? 1 : 0;
  return n;
}

// Each word of the line at 45 degrees prints on its own baseline, as the
// source draws it, so pdftotext parts the print's line where it parts the
// source's: a span turned about its centre in a box its glyphs' drift
// widens set "e" 3 points off and printed "gle".
TEST(HtmlCorpusPrint, AnAngledLinePrintsOnTheSourcesBaselines) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-rotation.pdf");
  ASSERT_FALSE(printed.empty());
  EXPECT_LT(AngledLineSpread(WordBoxes(CorpusPath("rl-rotation.pdf")), WordBoxes(printed)), 2.0);
  const std::string source = PdfText(CorpusPath("rl-rotation.pdf"));
  const std::string print = PdfText(printed);
  for (const char* word : {"an", "gl", "e"}) {
    ASSERT_EQ(CountWord(source, word), 1u) << word;
    EXPECT_EQ(CountWord(print, word), 1u) << word << "\n" << print;
  }
}

// The table file's second page: one row of four ruled cells, whose lines
// become a picture. Printed, each number stands in its own cell where the
// page has it, and is drawn over the picture, not hidden under it.
TEST(HtmlCorpusPrint, CellWordsStayInTheirCellsAndOverThePicture) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-tables.pdf");
  ASSERT_FALSE(printed.empty());
  const std::vector<WordBox> source = WordBoxes(CorpusPath("rl-tables.pdf"), 2);
  const std::vector<WordBox> copy = WordBoxes(printed, 2);
  ASSERT_EQ(source.size(), 4u);
  ASSERT_EQ(copy.size(), 4u);
  for (size_t i = 0; i < source.size(); ++i) {
    EXPECT_EQ(copy[i].text, source[i].text);
    EXPECT_NEAR(copy[i].left, source[i].left, 2) << source[i].text;
    EXPECT_GT(DarkShare(printed, 2, copy[i]), 0.05) << source[i].text << " is drawn";
  }
}

// The table file's first page fills the header row light blue and the
// spanned cell yellow. Printed, a point inside each cell (just right of its
// word) has the source's colour, not the page's white.
TEST(HtmlCorpusPrint, CellFillsPrintAsTheSourcePaintsThem) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-tables.pdf");
  ASSERT_FALSE(printed.empty());
  const std::vector<WordBox> source = WordBoxes(CorpusPath("rl-tables.pdf"), 1);
  const std::vector<WordBox> copy = WordBoxes(printed, 1);
  for (const char* word : {"Region", "2x2"}) {
    auto find = [word](const std::vector<WordBox>& words) {
      for (const WordBox& box : words)
        if (box.text == word) return box;
      return WordBox{};
    };
    const WordBox inSource = find(source), inCopy = find(copy);
    ASSERT_FALSE(inSource.text.empty()) << word;
    ASSERT_FALSE(inCopy.text.empty()) << word;
    const std::vector<int> expected =
        PixelAt(CorpusPath("rl-tables.pdf"), 1, inSource.right + 4, (inSource.top + inSource.bottom) / 2);
    const std::vector<int> got = PixelAt(printed, 1, inCopy.right + 4, (inCopy.top + inCopy.bottom) / 2);
    ASSERT_EQ(expected.size(), 3u);
    ASSERT_EQ(got.size(), 3u) << word;
    EXPECT_LT(expected[0] + expected[1] + expected[2], 3 * 250) << word << ": the source fills the cell";
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 12) << word << " channel " << i;
  }
}

// The darkest pixel of the column 25 points right of `word`'s left edge in
// the 10 points above its top: the ruling over the word's cell.
std::vector<int> RuleAbove(const std::string& pdf, const WordBox& word) {
  std::vector<int> darkest;
  for (int y = static_cast<int>(word.top) - 10; y < static_cast<int>(word.top); ++y) {
    const std::vector<int> pixel = PixelAt(pdf, 1, word.left + 25, y);
    if (pixel.size() == 3 && (darkest.empty() || pixel[0] + pixel[1] + pixel[2] < darkest[0] + darkest[1] + darkest[2]))
      darkest = pixel;
  }
  return darkest;
}

TEST(HtmlCorpusPrint, SpannedTableRulingsPrintInTheSourceColour) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-tables.pdf");
  ASSERT_FALSE(printed.empty());
  auto find = [](const std::vector<WordBox>& words) {
    for (const WordBox& box : words)
      if (box.text == "A") return box;
    return WordBox{};
  };
  const WordBox inSource = find(WordBoxes(CorpusPath("rl-tables.pdf"), 1));
  const WordBox inCopy = find(WordBoxes(printed, 1));
  ASSERT_FALSE(inSource.text.empty());
  ASSERT_FALSE(inCopy.text.empty());
  const std::vector<int> expected = RuleAbove(CorpusPath("rl-tables.pdf"), inSource);
  const std::vector<int> got = RuleAbove(printed, inCopy);
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_GT(expected[2], expected[0] + 60) << "the source rules the spanned table in blue";
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 12) << "channel " << i;
}

// The first word of `words` reading `text`, or an empty box.
WordBox FindWord(const std::vector<WordBox>& words, const std::string& text) {
  for (const WordBox& box : words)
    if (box.text == text) return box;
  return WordBox{};
}

// The table file's "Horizontal rules only" and "No rules" tables have no
// rulings between their columns: the HTML holds them as tables (one cell
// per number of the unruled one), drawn without rulings of their own, and
// printed, their words stand where the source has them.
TEST(HtmlCorpusPrint, UnruledTablesAreTablesWithoutRulings) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-tables.pdf");
  ASSERT_FALSE(printed.empty());
  const std::string folder = ScratchDir() + "/rl-tables.html";
  ASSERT_EQ(RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                             CorpusPath("rl-tables.pdf"), folder, "--quiet"})
                .exitCode,
            0);
  const std::vector<uint8_t> bytes = ReadFileBytes(folder + "/index.html");
  const std::string html(bytes.begin(), bytes.end());
  std::vector<std::string> tables;
  for (size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1))
    tables.push_back(html.substr(at, html.find("</table>", at) - at));
  ASSERT_EQ(tables.size(), 4u);
  auto holding = [&tables](const std::string& word) {
    for (const std::string& table : tables)
      if (table.find(">" + word + " ") != std::string::npos) return table;
    return std::string();
  };
  for (const char* word : {"Attachment", "8704"}) {
    const std::string table = holding(word);
    ASSERT_FALSE(table.empty()) << word;
    EXPECT_EQ(table.find("solid"), std::string::npos) << word;
  }
  size_t cells = 0;
  const std::string unruled = holding("8704");
  for (size_t at = unruled.find("<td"); at != std::string::npos; at = unruled.find("<td", at + 1)) ++cells;
  EXPECT_EQ(cells, 25u);
  const std::vector<WordBox> source = WordBoxes(CorpusPath("rl-tables.pdf"), 1);
  const std::vector<WordBox> copy = WordBoxes(printed, 1);
  for (const char* word : {"Attachment", "243.86", "8704", "3958", "390"}) {
    const WordBox inSource = FindWord(source, word), inCopy = FindWord(copy, word);
    ASSERT_FALSE(inCopy.text.empty()) << word;
    EXPECT_NEAR(inCopy.left, inSource.left, 2) << word;
    EXPECT_NEAR(inCopy.bottom, inSource.bottom, 2) << word;
  }
}

// Whether `text` (UTF-8) holds a C0 or C1 control character.
bool HoldsControlChar(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

// The article's list bullets are bitmap glyphs named a136 that read as the
// control character U+0088 and draw filled discs. Printed, each bullet is
// about the source's ink at the source's place (a bullet character in a
// font that has one), not a control character or a stray fallback glyph:
// the item's words start where the source's do and stand on the source's
// line, one line above their continuation.
TEST(HtmlCorpusPrint, ListBulletsWithoutTextPrintAsTheSourcesInk) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  for (const std::string file : {"tex-article.pdf", "tex-article-type3.pdf"}) {
    SCOPED_TRACE(file);
    const std::string printed = PrintedHtml(file);
    ASSERT_FALSE(printed.empty());
    const std::vector<WordBox> source = WordBoxes(CorpusPath(file));
    const std::vector<WordBox> copy = WordBoxes(printed);
    for (const WordBox& word : copy) EXPECT_FALSE(HoldsControlChar(word.text)) << "a word of the print reads one";
    size_t bullets = 0;
    for (const WordBox& bullet : source) {
      if (bullet.text != "\u0088") continue;
      ++bullets;
      const double want = DarkShare(CorpusPath(file), 1, bullet);
      ASSERT_GT(want, 0.05);
      EXPECT_NEAR(DarkShare(printed, 1, bullet), want, 0.4 * want)
          << "the bullet at " << bullet.left << ", " << bullet.top;
    }
    EXPECT_EQ(bullets, 2u);
    for (const auto& [item, next] :
         {std::pair<const char*, const char*>{"Ligatures", "letters."}, {"Hyphen-", "ated"}}) {
      const WordBox inSource = FindWord(source, item), inCopy = FindWord(copy, item);
      const WordBox nextInSource = FindWord(source, next), nextInCopy = FindWord(copy, next);
      ASSERT_FALSE(inSource.text.empty() || nextInSource.text.empty()) << item;
      ASSERT_FALSE(inCopy.text.empty() || nextInCopy.text.empty()) << item;
      EXPECT_NEAR(inCopy.left, inSource.left, 1.0) << item;
      EXPECT_NEAR(nextInCopy.bottom - inCopy.bottom, nextInSource.bottom - inSource.bottom, 1.0) << item;
    }
  }
}

// The math sample of Word: signs that Chromium's fonts draw far narrower
// than the page (the sum, the union and intersection, the under-brace,
// 13 to 42 points wide on the page, 4 to 13 in print) keep their room after
// their blank, so the words after them print where the page has them
// instead of being pulled onto the sign: the over-brace after the brace
// pair (30 points left of the source's on the old build), the F after the
// intersection and the function after the binomial.
TEST(HtmlCorpusPrint, WordsAfterSignsPrintedNarrowerStayWhereThePageHasThem) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string file = "real/test-word-latinmodern_math.pdf";
  const std::string printed = PrintedHtml(file);
  ASSERT_FALSE(printed.empty());
  const std::vector<WordBox> source = WordBoxes(CorpusPath(file));
  const std::vector<WordBox> print = WordBoxes(printed);
  auto left = [](const std::vector<WordBox>& words, const std::string& text) {
    for (const WordBox& word : words)
      if (word.text == text) return word.left;
    return std::nan("");
  };
  const struct {
    const char* word;
    double within;  // points
  } cases[] = {{"\u23DC", 3}, {"\U0001D439", 3}, {"\U0001D453(\U0001D465)", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const double want = left(source, c.word);
    ASSERT_FALSE(std::isnan(want));
    EXPECT_NEAR(left(print, c.word), want, c.within);
  }
}

// A word of a page as mutool reads it: its text, and the origin of its
// first glyph (x, and y down to the baseline), in points.
struct BaselineWord {
  std::string text;
  double x = 0, baseline = 0;
};

// The words of page `page` of `pdf` on their baselines (mutool's text
// device: each glyph's origin, words parted at blanks and line ends).
std::vector<BaselineWord> BaselineWords(const std::string& pdf, int page = 1) {
  std::vector<BaselineWord> words;
  bool open = false;
  for (const StextChar& c : MutoolPageChars(pdf, page)) {
    if (c.text.empty() || c.text == " ") {
      open = false;
      continue;
    }
    if (!open || c.firstOfLine) words.push_back({"", c.x, c.y});
    words.back().text += c.text;
    open = true;
  }
  return words;
}

// How far below the source's baseline the print's words of three letters
// or more stand (negative: above), each matched to the nearest print word
// of its text within 20 points across and 10 down: the median, in points;
// NaN for fewer than 20 matches.
double MedianBaselineDrop(const std::vector<BaselineWord>& source, std::vector<BaselineWord> printed) {
  std::vector<double> drops;
  for (const BaselineWord& want : source) {
    if (want.text.size() < 3) continue;
    BaselineWord* best = nullptr;
    for (BaselineWord& got : printed) {
      if (got.text != want.text || std::fabs(got.x - want.x) > 20 || std::fabs(got.baseline - want.baseline) > 10)
        continue;
      auto distance = [&](const BaselineWord& w) { return std::fabs(w.x - want.x) + std::fabs(w.baseline - want.baseline); };
      if (!best || distance(got) < distance(*best)) best = &got;
    }
    if (!best) continue;
    drops.push_back(best->baseline - want.baseline);
    best->text.clear();
  }
  if (drops.size() < 20) return NAN;
  std::sort(drops.begin(), drops.end());
  return drops[drops.size() / 2];
}

// Printed, the text stands on the source's baselines, whichever fonts
// Chromium draws it with: lines placed by the top of the source font's
// box set the text as far below as the browser's font ascends higher
// (tex-article 0.7 points, the Helvetica files 1.5 to 2), so that the
// page's picture (a pictured ligature, a rule under a word) no longer
// lined up with it.
TEST(HtmlCorpusPrint, TextPrintsOnTheSourcesBaselines) {
  if (!ToolAvailable("chromium") || !ToolAvailable("mutool")) GTEST_SKIP() << "chromium or mutool is not installed";
  for (const std::string file : {"tex-article-type3.pdf", "tex-article.pdf", "gs-manpage.pdf", "rl-two-columns.pdf"}) {
    SCOPED_TRACE(file);
    const std::string printed = PrintedHtml(file);
    ASSERT_FALSE(printed.empty());
    const double drop = MedianBaselineDrop(BaselineWords(CorpusPath(file)), BaselineWords(printed));
    ASSERT_FALSE(std::isnan(drop));
    // Chromium sets each baseline on a whole pixel, three quarters of a
    // point.
    EXPECT_NEAR(drop, 0.0, 0.4);
  }
}

// The form's "Place" cell holds eight comb boxes stroked on the page inside
// the table's grid: they print with the table, not taken for its
// background. Their box (x 215 to 385 and y 203 to 228 in the page's own
// space, upwards, on a page 842 points high; the table's lines stay
// outside) prints as dark as in the source.
TEST(HtmlCorpusPrint, BoxesStrokedInATableCellPrint) {
  if (!ToolAvailable("chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::string printed = PrintedHtml("rl-form.pdf");
  ASSERT_FALSE(printed.empty());
  const WordBox boxes{"", 215, 842 - 228, 385, 842 - 203};
  const double source = DarkShare(CorpusPath("rl-form.pdf"), 1, boxes);
  ASSERT_GT(source, 0.05);
  EXPECT_GE(DarkShare(printed, 1, boxes), 0.7 * source);
}

}  // namespace
