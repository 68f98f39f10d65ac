// The PowerPoint 97 writer as the example host drives it (`vantrel
// convert`): corpus files converted to .ppt, checked by olefile's strict
// mode, the structure checker and LibreOffice Impress, and damaged inputs
// ending cleanly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

using Converted = HostConversion;

Converted Convert(const std::string& name, const std::vector<std::string>& extra = {}) {
  return ConvertCorpusFile(name, ".ppt", extra);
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

// The largest device width and height of the pages pdfinfo reports.
std::pair<double, double> LargestDeviceExtent(const std::string& pdf) {
  const int pages = PdfPageCount(pdf);
  std::istringstream lines(RunTool({"pdfinfo", "-f", "1", "-l", std::to_string(pages), pdf}).output);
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

struct CorpusCase {
  const char* name;
  // pdftotext's recall of the source's words (characters for CJK) in
  // LibreOffice's print.
  double printRecall;
  bool characters;
};

const CorpusCase kCorpus[] = {
    {"lo-slides.pdf", 0.95, false},
    // 0.967: what the print lacks are the author's CJK name glyphs run into
    // Latin words and the arrows and minus signs of the formulas.
    {"real/tug2003-slides.pdf", 0.96, false},
    // 0.870: the turned lines' boxes are as wide as their text, so the
    // wider substitute fonts wrap "angle 45" and the page title.
    {"rl-rotation.pdf", 0.85, false},
    {"rl-images.pdf", 0.95, false},
    // No text: its shapes are checked below.
    {"rl-graphics.pdf", 0.95, false},
    {"rl-tables.pdf", 0.95, false},
    {"rl-text-lists.pdf", 0.95, false},
    {"rl-cjk.pdf", 0.95, true},
    {"rl-links-outline.pdf", 0.95, false},
};

class PptCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(PptCorpus, ConvertsToAPresentationTheReferenceToolsRead) {
  const CorpusCase& c = GetParam();
  const std::string source = CorpusPath(c.name);
  Converted converted = Convert(c.name);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  EXPECT_TRUE(converted.tempLeftEmpty);
  const ToolResult strict = OlefileStrict(converted.path);
  EXPECT_EQ(strict.exitCode, 0) << strict.output;
  const ToolResult check = CheckPresentation(converted.path);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), PdfPageCount(source));
  // One slide size for all pages: the largest width by the largest height.
  const auto expected = LargestDeviceExtent(source);
  const auto printed = LargestDeviceExtent(pdf);
  EXPECT_NEAR(printed.first, expected.first, 0.25);
  EXPECT_NEAR(printed.second, expected.second, 0.25);
  const std::string text = RunTool({"pdftotext", source, "-"}).output;
  EXPECT_GE(TokenRecall(text, PdfText(pdf), c.characters), c.printRecall);
  // catppt reads the slide texts of the slide list.
  const ToolResult catppt = RunTool({"catppt", "-d", "utf-8", converted.path});
  EXPECT_EQ(catppt.exitCode, 0);
  EXPECT_GE(TokenRecall(text, catppt.output, c.characters), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Files, PptCorpus, ::testing::ValuesIn(kCorpus),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string n = info.param.name;
                           n = n.substr(n.find_last_of('/') + 1);
                           n = n.substr(0, n.size() - 4);
                           for (char& c : n) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// rl-images' four pictures (JPEG and re-encoded Flate images) are in the
// picture store and LibreOffice prints each of them.
TEST(PptPictures, LibreOfficePrintsThePicturesOfThePage) {
  Converted converted = Convert("rl-images.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const std::string list = RunTool({"pdfimages", "-list", pdf}).output;
  size_t images = 0;
  for (size_t at = list.find(" image "); at != std::string::npos; at = list.find(" image ", at + 1)) ++images;
  EXPECT_EQ(images, 4u) << list;
}

// rl-graphics' dashed rectangle (dashes 6 3 with square caps) is printed
// dashed by Impress: mutool finds a dashed stroke whose caps leave its
// gaps open.
TEST(PptShapes, ImpressPrintsTheDashedOutlineDashed) {
  Converted converted = Convert("rl-graphics.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const std::string trace = RunTool({"mutool", "trace", pdf}).output;
  int dashed = 0;
  for (size_t at = trace.find("<stroke_path"); at != std::string::npos; at = trace.find("<stroke_path", at + 1)) {
    const std::string tag = trace.substr(at, trace.find('>', at) - at);
    if (tag.find(" dash=\"") == std::string::npos) continue;
    ++dashed;
    EXPECT_NE(tag.find("linecap=\"0"), std::string::npos) << tag;
  }
  EXPECT_EQ(dashed, 1) << trace.substr(0, 2000);
}

struct PrintedWord {
  double x = 0, y = 0;
  std::string text;
};

// The words of a page as pdftotext -bbox gives them, in its reading order.
std::vector<PrintedWord> PageWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  std::istringstream lines(RunTool({"pdftotext", "-f", p, "-l", p, "-bbox", pdf, "-"}).output);
  std::vector<PrintedWord> words;
  std::string line;
  while (std::getline(lines, line)) {
    PrintedWord word;
    double x2 = 0, y2 = 0;
    char text[256] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &word.x,
                    &word.y, &x2, &y2, text) == 5) {
      word.text = text;
      words.push_back(word);
    }
  }
  return words;
}

// The rows of rl-tables' table without rulings (the numbers between the
// headings "No rules" and "Row and column spans"), each in x order.
std::vector<std::vector<PrintedWord>> UnruledRows(const std::vector<PrintedWord>& words) {
  size_t from = words.size(), to = words.size();
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (from == words.size() && words[i].text == "No" && words[i + 1].text == "rules") from = i + 2;
    if (from != words.size() && i >= from && words[i].text == "Row") {
      to = i;
      break;
    }
  }
  std::vector<std::vector<PrintedWord>> rows;
  for (size_t i = from; i < to; ++i) {
    const std::string& t = words[i].text;
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      continue;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const std::vector<PrintedWord>& r) { return std::fabs(r.front().y - words[i].y) < 2.0; });
    if (row == rows.end()) {
      rows.push_back({words[i]});
    } else {
      row->push_back(words[i]);
    }
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.front().y < b.front().y; });
  for (auto& row : rows) std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  return rows;
}

// rl-tables' table without rulings is a block of five rows whose columns
// are set apart by wide gaps: Impress prints each row on its own line with
// the source's words in order, each within a few points of its column's
// left edge on the page.
TEST(PptTables, ImpressKeepsTheColumnsOfATableWithoutRulings) {
  Converted converted = Convert("rl-tables.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const auto source = UnruledRows(PageWords(CorpusPath("rl-tables.pdf"), 1));
  const auto printed = UnruledRows(PageWords(pdf, 1));
  ASSERT_EQ(source.size(), 5u);
  ASSERT_EQ(printed.size(), source.size());
  for (size_t r = 0; r < source.size(); ++r) {
    ASSERT_EQ(printed[r].size(), source[r].size()) << "row " << r;
    for (size_t c = 0; c < source[r].size(); ++c) {
      EXPECT_EQ(printed[r][c].text, source[r][c].text) << "row " << r << " column " << c;
      EXPECT_NEAR(printed[r][c].x, source[r][c].x, 4.0) << "row " << r << " column " << c;
    }
  }
}

// The mean SSIM of the two files' pages, rendered by pdftoppm at 40 dpi in
// grey (a page the print lacks counts 0), as scikit-image measures it.
double PrintSsim(const std::string& source, const std::string& printed) {
  const ToolResult run = RunDebianPython(
      "import glob, subprocess, sys, tempfile\n"
      "from skimage.io import imread\n"
      "from skimage.metrics import structural_similarity\n"
      "from skimage.transform import resize\n"
      "work = tempfile.mkdtemp()\n"
      "subprocess.run(['pdftoppm', '-r', '40', '-gray', sys.argv[1], work + '/a'], check=True)\n"
      "subprocess.run(['pdftoppm', '-r', '40', '-gray', sys.argv[2], work + '/b'], check=True)\n"
      "a, b = sorted(glob.glob(work + '/a*.pgm')), sorted(glob.glob(work + '/b*.pgm'))\n"
      "scores = []\n"
      "for i, page in enumerate(a):\n"
      "    if i >= len(b):\n"
      "        scores.append(0.0)\n"
      "        continue\n"
      "    x, y = imread(page).astype(float), imread(b[i]).astype(float)\n"
      "    if x.shape != y.shape:\n"
      "        y = resize(y, x.shape, preserve_range=True)\n"
      "    scores.append(structural_similarity(x, y, data_range=255))\n"
      "print(sum(scores) / len(scores) if scores else 0.0)\n",
      {source, printed});
  if (run.exitCode != 0) return -1.0;
  return std::atof(run.output.c_str());
}

// The first word of the page with this text at or after `from` (in
// pdftotext's reading order), or null.
const PrintedWord* FindWord(const std::vector<PrintedWord>& words, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < words.size(); ++i) {
    if (words[i].text == text) return &words[i];
  }
  return nullptr;
}

// lo-report's slides as Impress prints them: its blocks stand where the
// source has them (a heading a line below its running header, not pushed
// down by empty paragraphs doubling each gap; a heading over a table at the
// left, not centred in a box spanning the table) and the pages look like
// the source's (0.51 when the boxes kept OfficeArt's top inset and the
// gaps were doubled; 0.80 with neither).
TEST(PptPrint, ImpressPlacesLoReportsBlocksWhereTheSourceHasThem) {
  Converted converted = Convert("lo-report.pdf");
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  const std::string source = CorpusPath("lo-report.pdf");
  const std::vector<PrintedWord> want = PageWords(source, 1);
  const std::vector<PrintedWord> got = PageWords(pdf, 1);
  struct Case {
    const char* text;
    // Which occurrence on the page: 0 the first, 1 the second.
    int occurrence;
  };
  for (const Case& c : {Case{"confidential", 0}, Case{"Annual", 1}, Case{"Overview", 0}, Case{"Figures", 0},
                        Case{"Corpus", 0}}) {
    const PrintedWord* w = FindWord(want, c.text);
    const PrintedWord* g = FindWord(got, c.text);
    for (int i = 0; i < c.occurrence && w && g; ++i) {
      w = FindWord(want, c.text, static_cast<size_t>(w - want.data()) + 1);
      g = FindWord(got, c.text, static_cast<size_t>(g - got.data()) + 1);
    }
    ASSERT_NE(w, nullptr) << c.text;
    ASSERT_NE(g, nullptr) << c.text;
    EXPECT_NEAR(g->x, w->x, 3.0) << c.text;
    EXPECT_NEAR(g->y, w->y, 6.0) << c.text;
  }
  EXPECT_GE(PrintSsim(source, pdf), 0.75);
}

// Table cell text as Impress prints it stands on the source's lines, not
// set below them by the box's default top inset (lo-report's cells printed
// 5 points low, their row rules crossing the text) nor raised by the space
// before the first line, which Impress does not set (rl-tables' cells
// printed 4 to 14 points high, the spanned rows run together).
TEST(PptPrint, ImpressSetsTableCellTextOnTheSourcesLines) {
  struct Case {
    const char* file;
    std::vector<const char*> words;
  };
  for (const Case& c : {Case{"rl-tables.pdf", {"Q2", "65,629", "Summary", "merged", "x", "z"}},
                        Case{"lo-report.pdf", {"Units", "797", "Delivery", "13,287.64", "85.61"}}}) {
    SCOPED_TRACE(c.file);
    Converted converted = Convert(c.file);
    ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
    const std::string pdf = ConvertWithLibreOffice(converted.path);
    ASSERT_FALSE(pdf.empty());
    const std::vector<PrintedWord> want = PageWords(CorpusPath(c.file), 1);
    const std::vector<PrintedWord> got = PageWords(pdf, 1);
    for (const char* text : c.words) {
      const PrintedWord* w = FindWord(want, text);
      const PrintedWord* g = FindWord(got, text);
      ASSERT_NE(w, nullptr) << text;
      ASSERT_NE(g, nullptr) << text;
      // The substitute fonts' boxes differ by up to 2.5 points from the
      // source's, for the page's plain text too.
      EXPECT_NEAR(g->y, w->y, 3.0) << text;
      EXPECT_NEAR(g->x, w->x, 3.0) << text;
    }
  }
}

// The baseline of the first line of `page` (from 1) whose text starts with
// `start`, as mutool's structured text gives it (the first character's
// origin), or NAN.
double LineBaseline(const std::string& pdf, int page, const std::string& start) {
  const std::vector<StextChar> chars = MutoolPageChars(pdf, page);
  for (size_t i = 0; i < chars.size();) {
    std::string text;
    const double baseline = chars[i].y;
    do text += chars[i++].text;
    while (i < chars.size() && !chars[i].firstOfLine);
    if (text.rfind(start, 0) == 0) return baseline;
  }
  return NAN;
}

// A box holding one paragraph prints its lines on the source's baselines:
// Impress sets the first line of an exact spacing a fifth of the font size
// above the line's bottom, and the box moves for it (slide titles printed
// 2.5 to 6.6 points low), and the lines after it keep the source's pitch
// (rl-text-lists' paragraph alone in its box ran 0.8 points a line short).
TEST(PptPrint, ImpressPrintsABoxOfOneParagraphOnTheSourcesBaselines) {
  struct Case {
    const char* file;
    int page;
    std::vector<const char*> lines;
  };
  for (const Case& c : {Case{"lo-slides.pdf", 1, {"Product roadmap 2027"}},
                        Case{"lo-slides.pdf", 2, {"Milestones"}},
                        Case{"rl-text-lists.pdf", 2, {"List glyph writer", "Engine metadata", "document."}},
                        Case{"real/tug2003-slides.pdf", 4, {"How to use CJK"}}}) {
    SCOPED_TRACE(c.file);
    Converted converted = Convert(c.file);
    ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
    const std::string pdf = ConvertWithLibreOffice(converted.path);
    ASSERT_FALSE(pdf.empty());
    for (const char* line : c.lines) {
      const double want = LineBaseline(CorpusPath(c.file), c.page, line);
      const double got = LineBaseline(pdf, c.page, line);
      ASSERT_FALSE(std::isnan(want)) << line;
      ASSERT_FALSE(std::isnan(got)) << line;
      EXPECT_NEAR(got, want, 0.5) << line;
    }
  }
}

// The baseline under the first character of the first occurrence of
// `fragment` in a line of `page` (from 1), as mutool's structured text
// gives the characters' origins, or NAN.
double FragmentBaseline(const std::string& pdf, int page, const std::string& fragment) {
  const std::vector<StextChar> chars = MutoolPageChars(pdf, page);
  for (size_t i = 0; i < chars.size();) {
    std::string text;
    std::vector<double> baselines;  // one per byte of `text`
    do {
      text += chars[i].text;
      baselines.insert(baselines.end(), chars[i].text.size(), chars[i].y);
      ++i;
    } while (i < chars.size() && !chars[i].firstOfLine);
    const size_t at = text.find(fragment);
    if (at != std::string::npos) return baselines[at];
  }
  return NAN;
}

// Lines of boxes of several paragraphs print on the source's baselines,
// within half a point: list items whose label is larger and stands lower
// than their text (rl-text-lists' bullets and numbers, printed 2.1 points
// low), lines holding a lowered letter (TeX's E in tug2003-slides, 4.7
// points low), lo-report's paragraphs (fonts without metrics in the PDF,
// up to 1.3 points low), the foot of rl-text-lists' first page (0.7
// points high, the spacings' eighths cut from each paragraph) and rl-cjk's
// Japanese and Korean lines, a paragraph of two lines 17 points apart
// (13 points low and 1 point low when its lines shared its height).
TEST(PptPrint, ImpressPrintsTheParagraphsOfABoxOnTheSourcesBaselines) {
  struct Case {
    const char* file;
    int page;
    std::vector<const char*> fragments;
  };
  for (const Case& c : {Case{"rl-text-lists.pdf", 1,
                             {"Writer table image", "Attachment convert stream", "Field writer number",
                              "Convert header watermark", "Vector list list"}},
                        Case{"real/tug2003-slides.pdf", 3, {"Those who do not have", "Those who use"}},
                        Case{"real/tug2003-slides.pdf", 4, {"Not supported by"}},
                        Case{"lo-report.pdf", 1, {"Product milestone milestone", "Revenue approval", "Growth service"}},
                        // 日本語 and 한국어, as mutool writes characters past ASCII.
                        Case{"rl-cjk.pdf", 1, {"&#x65e5;&#x672c;&#x8a9e;", "&#xd55c;&#xad6d;&#xc5b4;"}}}) {
    SCOPED_TRACE(c.file);
    Converted converted = Convert(c.file);
    ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
    const std::string pdf = ConvertWithLibreOffice(converted.path);
    ASSERT_FALSE(pdf.empty());
    for (const char* fragment : c.fragments) {
      const double want = FragmentBaseline(CorpusPath(c.file), c.page, fragment);
      const double got = FragmentBaseline(pdf, c.page, fragment);
      ASSERT_FALSE(std::isnan(want)) << fragment;
      ASSERT_FALSE(std::isnan(got)) << fragment;
      EXPECT_NEAR(got, want, 0.5) << fragment;
    }
  }
}

// `file` converted to .ppt and printed by Impress: the print's path, or
// empty (with a failure) when either step fails.
std::string PrintedPpt(const std::string& file) {
  Converted converted = Convert(file);
  if (converted.run.exitCode != 0) {
    ADD_FAILURE() << file << ": " << converted.run.output;
    return {};
  }
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  if (pdf.empty()) ADD_FAILURE() << file << ": Impress printed nothing";
  return pdf;
}

// lo-slides' table of filled boxes without rulings prints its cells at the
// source's size: the template's boxes fit their text, and Impress shrank
// each filled box that does not wrap to its word, centred, so the words
// stood 80 to 90 points right of their columns.
TEST(PptPrint, ImpressKeepsTheFilledBoxesOfATableAtTheirSize) {
  const std::string pdf = PrintedPpt("lo-slides.pdf");
  ASSERT_FALSE(pdf.empty());
  const std::vector<PrintedWord> want = PageWords(CorpusPath("lo-slides.pdf"), 2);
  const std::vector<PrintedWord> got = PageWords(pdf, 2);
  for (const char* text : {"Quarter", "Goal", "Owner", "Q1", "Engine", "Platform", "Q2", "Writers", "Output"}) {
    const PrintedWord* w = FindWord(want, text);
    const PrintedWord* g = FindWord(got, text);
    ASSERT_NE(w, nullptr) << text;
    ASSERT_NE(g, nullptr) << text;
    EXPECT_NEAR(g->x, w->x, 3.0) << text;
  }
  EXPECT_GE(PrintSsim(CorpusPath("lo-slides.pdf"), pdf), 0.94);
}

// A single line whose substitute font sets it narrower than the page
// starts at the source's left edge: Impress centred the line of a box that
// does not wrap and fits its text (tex-article's "Abstract" printed 5
// points right, gs-pdfa2's running header 0.6).
TEST(PptPrint, ImpressStartsASingleLineWhereTheSourceDoes) {
  struct Case {
    const char* file;
    const char* word;
  };
  for (const Case& c : {Case{"tex-article.pdf", "Abstract"}, Case{"gs-pdfa2.pdf", "Annual"}}) {
    SCOPED_TRACE(c.file);
    const std::string pdf = PrintedPpt(c.file);
    ASSERT_FALSE(pdf.empty());
    const std::vector<PrintedWord> source = PageWords(CorpusPath(c.file), 1);
    const std::vector<PrintedWord> printed = PageWords(pdf, 1);
    const PrintedWord* w = FindWord(source, c.word);
    const PrintedWord* g = FindWord(printed, c.word);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->x, w->x, 0.3) << c.word;
  }
}

// The heights (points from the top) of the horizontal rules crossing the
// whole strip x = 350..380 points of page 1, as pdftoppm draws them at
// 144 dpi, one per run of dark rows.
std::vector<double> HorizontalRules(const std::string& pdf) {
  const ToolResult run = RunDebianPython(
      "import glob, subprocess, sys, tempfile\n"
      "import numpy as np\n"
      "from skimage.io import imread\n"
      "work = tempfile.mkdtemp()\n"
      "subprocess.run(['pdftoppm', '-r', '144', '-gray', '-f', '1', '-l', '1', sys.argv[1], work + '/p'], check=True)\n"
      "page = imread(glob.glob(work + '/p*.pgm')[0]).astype(float)\n"
      "dark = (page[:, 700:760] < 128).mean(axis=1) > 0.9\n"
      "runs = []\n"
      "for y in np.nonzero(dark)[0]:\n"
      "    if runs and y - runs[-1][-1] <= 1:\n"
      "        runs[-1].append(y)\n"
      "    else:\n"
      "        runs.append([y])\n"
      "print(' '.join('%.2f' % (np.mean(r) / 2) for r in runs))\n",
      {pdf});
  std::istringstream values(run.output);
  std::vector<double> rules;
  for (double value; values >> value;) rules.push_back(value);
  return rules;
}

// lo-landscape's table rules print where the source has them: a cell box
// reaching a point below the table made Impress scale the table's group
// to its anchor, each rule printing higher than the one before, the foot
// a point high.
TEST(PptPrint, ImpressPrintsATablesRulesAtTheSourcesHeights) {
  const std::string pdf = PrintedPpt("lo-landscape.pdf");
  ASSERT_FALSE(pdf.empty());
  const std::vector<double> want = HorizontalRules(CorpusPath("lo-landscape.pdf"));
  const std::vector<double> got = HorizontalRules(pdf);
  ASSERT_EQ(want.size(), 9u);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.6) << "rule " << i;
}

// The lines of pdftotext's text of `pdf` that hold at least four words,
// their blanks collapsed to single spaces.
std::vector<std::string> TextLines(const std::string& pdf) {
  std::istringstream text(RunTool({"pdftotext", pdf, "-"}).output);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream words(line);
    std::string word, joined;
    int count = 0;
    while (words >> word) {
      joined += (count++ ? " " : "") + word;
    }
    if (count >= 4) lines.push_back(joined);
  }
  return lines;
}

// Impress breaks the lines of a wrapped paragraph where the source does,
// whatever its substitute font's widths: narrower letters pulled words up
// from the next line (rl-two-columns kept 59 % of its lines, lo-report
// 86 %), a column box wider than its source let them run on.
TEST(PptPrint, ImpressBreaksAParagraphsLinesWhereTheSourceDoes) {
  for (const char* file : {"rl-two-columns.pdf", "lo-report.pdf"}) {
    SCOPED_TRACE(file);
    const std::string pdf = PrintedPpt(file);
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::string> want = TextLines(CorpusPath(file));
    const std::vector<std::string> got = TextLines(pdf);
    ASSERT_GT(want.size(), 50u);
    std::vector<std::string> missing;
    for (const std::string& line : want) {
      if (std::find(got.begin(), got.end(), line) == got.end()) missing.push_back(line);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << want.size() << " lines re-wrapped, the first: "
                                 << missing.front();
  }
}

// Page `number` of corpus file `file` cut to `page`, converted to .ppt
// beside it and printed by Impress: the print's path, or empty (with a
// failure) when a step fails.
std::string PrintedPptPage(const std::string& file, int number, const std::string& page) {
  ToolResult cut = RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath(file), std::to_string(number), "--", page});
  if (cut.exitCode != 0) {
    ADD_FAILURE() << "cutting " << file << ": " << cut.output;
    return {};
  }
  const std::string output = page.substr(0, page.size() - 4) + ".ppt";
  ToolResult converted = ConvertThroughHost(page, output);
  if (converted.exitCode != 0) {
    ADD_FAILURE() << "converting " << page << ": " << converted.output;
    return {};
  }
  return ConvertWithLibreOffice(output);
}

// A page of the luatex manual sets its paragraphs in one box each, every
// line but the last ending in a line break. Without character spacing the
// print's words run wider than the page's, and a box left to wrap broke
// its long lines in two, every later line of the box a line lower. The box
// keeps the page's lines, and the words print on their source's lines.
TEST(PptPrint, ImpressKeepsTheLinesOfAParagraphBoxOnTheirBaselines) {
  const std::string page = ScratchDir() + "/column-luatex.pdf";
  const std::string pdf = PrintedPptPage("real/luatex.pdf", 209, page);
  ASSERT_FALSE(pdf.empty());
  ExpectPageOnItsLines(page, 1, pdf);
}

// The luatex manual lists primitives in paragraphs of monospaced names
// whose word spaces TeX set narrower than the font's. PowerPoint 97 runs
// carry no spacing, and full spaces moved each line's later names right,
// 14 points by the end of a line. A narrow space is a space of a smaller
// size, and the names print at their source's places.
TEST(PptPrint, ImpressSetsNarrowWordSpacesAtTheirWidth) {
  const std::string page = ScratchDir() + "/spaces-luatex.pdf";
  const std::string pdf = PrintedPptPage("real/luatex.pdf", 212, page);
  ASSERT_FALSE(pdf.empty());
  const std::vector<PrintedWord> want = PageWords(page, 1);
  const std::vector<PrintedWord> got = PageWords(pdf, 1);
  auto once = [](const std::vector<PrintedWord>& words, const std::string& text) {
    return std::count_if(words.begin(), words.end(), [&](const PrintedWord& w) { return w.text == text; }) == 1;
  };
  size_t compared = 0, placed = 0;
  for (const PrintedWord& w : want) {
    if (w.text.size() < 4 || !once(want, w.text) || !once(got, w.text)) continue;
    ++compared;
    if (std::fabs(FindWord(got, w.text)->x - w.x) <= 2.0) ++placed;
  }
  ASSERT_GT(compared, 200u);
  EXPECT_GE(placed, compared * 9 / 10) << placed << " of " << compared << " names within 2 points of their place";
}

// A page of the luatex manual whose box opens with a paragraph of 18 lines
// 14.48 points apart. Sharing the block's height and cut to whole eighths
// of a point, its lines were set 0.35 points closer than the page's, the
// last 6 points above its source's line. Each word prints at one offset
// from its source's place, within a point and a half over the page.
TEST(PptPrint, ImpressPrintsTheLinesOfALongParagraphAtTheSourcesPitch) {
  const std::string page = ScratchDir() + "/pitch-luatex.pdf";
  const std::string pdf = PrintedPptPage("real/luatex.pdf", 212, page);
  ASSERT_FALSE(pdf.empty());
  const std::vector<PrintedWord> want = PageWords(page, 1);
  const std::vector<PrintedWord> got = PageWords(pdf, 1);
  std::vector<double> offsets;
  for (const PrintedWord& w : want) {
    const PrintedWord* nearest = nullptr;
    for (const PrintedWord& g : got) {
      const double d = std::fabs(g.x - w.x) + std::fabs(g.y - w.y);
      if (g.text == w.text && d < 30.0 &&
          (!nearest || d < std::fabs(nearest->x - w.x) + std::fabs(nearest->y - w.y)))
        nearest = &g;
    }
    if (nearest) offsets.push_back(nearest->y - w.y);
  }
  ASSERT_GT(offsets.size(), want.size() * 9 / 10);
  std::sort(offsets.begin(), offsets.end());
  const double low = offsets[offsets.size() / 20], high = offsets[offsets.size() * 19 / 20];
  EXPECT_LE(high - low, 1.5) << "words printed from " << low << " to " << high << " points off their lines";
}

struct PrintedLine {
  double top = 0, right = 0;
  std::string first;
};

// The lines of a page as pdftotext -bbox-layout gives them: top, right
// edge and first word.
std::vector<PrintedLine> PageLines(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  std::istringstream text(RunTool({"pdftotext", "-f", p, "-l", p, "-bbox-layout", pdf, "-"}).output);
  std::vector<PrintedLine> lines;
  std::string row;
  bool open = false;
  while (std::getline(text, row)) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    char word[256] = {};
    if (std::sscanf(row.c_str(), " <line xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x1, &y1, &x2, &y2) == 4) {
      lines.push_back({y1, x2, ""});
      open = true;
    } else if (open && std::sscanf(row.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]",
                                   &x1, &y1, &x2, &y2, word) == 5) {
      lines.back().first = word;
      open = false;
    }
  }
  return lines;
}

// TraceMonkey's justified columns: TeX set many lines' spaces narrower
// than the font's, and a block with such a line kept whole spaces,
// left-aligned, its lines ending up to 8 points either side of the
// column's edge; and as Impress widens a box that does not wrap to its
// widest line, every stretched line of the box ended that far past the
// edge too. The lines that reach the column's edge print ending within 3
// points of it.
TEST(PptPrint, ImpressEndsTheJustifiedLinesOfTightColumnsAtTheirEdge) {
  const std::string page = ScratchDir() + "/columns-tracemonkey.pdf";
  const std::string pdf = PrintedPptPage("pdfjs/issue19239-page9.pdf", 1, page);
  ASSERT_FALSE(pdf.empty());
  const std::vector<PrintedLine> want = PageLines(page, 1);
  const std::vector<PrintedLine> got = PageLines(pdf, 1);
  size_t full = 0, ending = 0;
  for (const PrintedLine& w : want) {
    // The columns' edges are at 293.1 and 556.1 points.
    if (std::fabs(w.right - 293.1) > 0.5 && std::fabs(w.right - 556.1) > 0.5) continue;
    const auto g = std::find_if(got.begin(), got.end(), [&](const PrintedLine& l) {
      return l.first == w.first && std::fabs(l.top - w.top) < 5.0 && std::fabs(l.right - w.right) < 40.0;
    });
    if (g == got.end()) continue;
    ++full;
    if (std::fabs(g->right - w.right) <= 3.0) ++ending;
  }
  ASSERT_GT(full, 80u);
  EXPECT_GE(ending, full * 9 / 10) << ending << " of " << full << " full lines end within 3 points of their edge";
}

// TraceMonkey's page 10 sets benchmark names in CMTT9, which the print
// draws in Nimbus Mono, about 15 % wider. At their size those lines ran
// some 35 points past the column, and as Impress widens a box that does
// not wrap to its widest line, the justified paragraph above them
// ("Figure 10 shows ...") stretched as far. Their words print at a
// smaller size, and the box's lines end within 8 points of the column's
// edge.
TEST(PptPrint, ImpressKeepsMonospaceWordsWithinTheirColumn) {
  const std::string page = ScratchDir() + "/monospace-tracemonkey.pdf";
  const std::string pdf = PrintedPptPage("pdfjs/issue19239-page10.pdf", 1, page);
  ASSERT_FALSE(pdf.empty());
  const std::vector<PrintedLine> want = PageLines(page, 1);
  const std::vector<PrintedLine> got = PageLines(pdf, 1);
  size_t checked = 0;
  for (const char* first : {"Figure", "best", "spectral-norm,"}) {
    const auto w = std::find_if(want.begin(), want.end(), [&](const PrintedLine& l) { return l.first == first; });
    ASSERT_NE(w, want.end()) << first;
    ASSERT_NEAR(w->right, 556.1, 0.5) << first;
    const auto g = std::find_if(got.begin(), got.end(), [&](const PrintedLine& l) {
      return l.first == first && std::fabs(l.top - w->top) < 5.0;
    });
    if (g == got.end()) {
      ADD_FAILURE() << "no printed line starts with " << first;
      continue;
    }
    ++checked;
    EXPECT_LE(g->right - w->right, 8.0) << "the line of " << first << " ends past the column";
  }
  EXPECT_EQ(checked, 3u);
}

// PowerPoint 97 runs carry no character spacing, and a word the print
// draws wider than the page (a subscript's piece, a kerned TeX word) moved
// every later word of its line right by the difference, some 42 % of the
// words of TraceMonkey's page 4 more than 3 points off their places. The
// space after such a word takes the difference up.
TEST(PptPrint, ImpressPrintsTheWordsOfALineAtTheirPlaces) {
  const std::string page = ScratchDir() + "/places-tracemonkey.pdf";
  const std::string pdf = PrintedPptPage("pdfjs/issue19239-page4.pdf", 1, page);
  ASSERT_FALSE(pdf.empty());
  const auto want = PageWordBoxes(page, 1);
  const auto got = PageWordBoxes(pdf, 1);
  size_t found = 0, off = 0;
  for (const auto& [text, x, y] : want) {
    float nearest = 1000.0f;
    for (const auto& [printedText, px, py] : got) {
      if (printedText == text && std::fabs(py - y) < 5.0f) nearest = std::min(nearest, std::fabs(px - x));
    }
    if (nearest > 20.0f) continue;
    ++found;
    if (nearest > 3.0f) ++off;
  }
  ASSERT_GT(found, want.size() * 9 / 10);
  EXPECT_LE(off, found * 14 / 100) << off << " of " << found << " words print more than 3 points off their places";
}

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
      const ToolResult check = CheckPresentation(converted.path);
      EXPECT_EQ(check.exitCode, 0) << name << check.output;
    }
  }
}

}  // namespace
