// Corpus pages converted to RTF through the example host and printed by
// LibreOffice Writer, as a user opens them: the print has the source's
// pages, one for one, with their words.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

struct WordBox {
  std::string text;
  double left = 0, right = 0, top = 0, bottom = 0;
};

// The words of page `page` of `pdf` with their left and right edges and
// upper and lower edges, by pdftotext.
std::vector<WordBox> WordBoxes(const std::string& pdf, int page = 1) {
  const std::string number = std::to_string(page);
  const std::string out = RunToolUncached({"pdftotext", "-bbox", "-f", number, "-l", number, pdf, "-"}).output;
  static const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> words;
  for (std::sregex_iterator it(out.begin(), out.end(), word), end; it != end; ++it)
    words.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[3].str()), std::stod((*it)[2].str()),
                     std::stod((*it)[4].str())});
  return words;
}

// Converts a corpus file to RTF with the example host and prints it with
// LibreOffice Writer; the print's path, empty on failure.
std::string PrintedRtf(const std::string& file) {
  const std::string base = file.substr(file.rfind('/') + 1);
  const std::string rtf = ScratchDir() + "/print-" + base.substr(0, base.size() - 4) + ".rtf";
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", CorpusPath(file), rtf, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.exitCode == 0 ? ConvertWithLibreOffice(rtf) : "";
}

// Pages `pages` of the LuaTeX manual converted to RTF with the example host
// and printed by LibreOffice Writer; the print's path, empty on failure.
std::string PrintedManualPages(const std::string& pages) {
  const std::string rtf = ScratchDir() + "/luatex-" + pages + ".rtf";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("real/luatex.pdf"), rtf, "--pages", pages, "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.exitCode == 0 ? ConvertWithLibreOffice(rtf) : "";
}

// Pages 262 to 264 of the LuaTeX manual: the middle one holds four ruled
// tables (each an RTF table in a text box) and runs down to the footer,
// so any line a table box adds to the page's body pushes that footer onto
// a page of its own.
TEST(RtfCorpusPrint, APageOfTableBoxesPrintsAsOnePage) {
  const std::string printed = PrintedManualPages("262-264");
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string source =
        RunTool({"pdftotext", "-f", std::to_string(261 + page), "-l", std::to_string(261 + page),
                 CorpusPath("real/luatex.pdf"), "-"})
            .output;
    const std::string copy =
        RunTool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), printed, "-"}).output;
    EXPECT_GE(TokenRecall(source, copy), 0.97) << "page " << 261 + page;
  }
}

// The slides made by dvipdfmx: their list bullets print as bullets (not as
// middle dots), and the print keeps the source's words.
TEST(RtfCorpusPrint, SlideBulletsStayBullets) {
  const std::string rtf = ScratchDir() + "/tug2003-slides.rtf";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("real/tug2003-slides.pdf"), rtf, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  const std::string source = PdfText(CorpusPath("real/tug2003-slides.pdf"));
  const std::string copy = PdfText(printed);
  auto bullets = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("\u2022"); at != std::string::npos; at = text.find("\u2022", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(bullets(copy), bullets(source));
  EXPECT_GE(TokenRecall(source, copy), 0.97);
}

// The slides' bullets, in a TeX symbol font that names no installed
// family, took SimSun, whose CJK face sets a bullet an em wide: the space
// after it was squeezed and the bulleted lines' text printed 2 points left
// of its place. It starts where the page's does.
TEST(RtfCorpusPrint, TextAfterSlideBulletsKeepsItsPlace) {
  const std::string rtf = ScratchDir() + "/tug2003-slides-9.rtf";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("real/tug2003-slides.pdf"), rtf, "--pages", "9", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  const auto shifts = ShiftsOfWordsAfter(CorpusPath("real/tug2003-slides.pdf"), 9, printed, "\u2022");
  ASSERT_EQ(shifts.size(), 3u);
  for (const auto& [word, left, shift] : shifts) EXPECT_LT(std::fabs(shift), 1.0f) << word << " at " << left;
}

// The slides' TeX logos: the T and the lowered E are letters of their own,
// each kerned under the next, and Writer sets no expansion after a run's
// last letter, so each logo printed 6 points wider than the page's. The
// references' left column ("4. ASCII pTeX page (in Japanese).") was
// measured with a word space of half the font size, twice the blank the
// print sets, and squeezed to 89 %: its text started 8 points left of its
// place. Both print as the page has them.
TEST(RtfCorpusPrint, TeXLogosAndReferenceLinesKeepTheirWidths) {
  const std::string printed = PrintedRtf("real/tug2003-slides.pdf");
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 13);
  const std::string source = CorpusPath("real/tug2003-slides.pdf");
  size_t logos = 0;
  for (const int page : {3, 7}) {
    const std::vector<WordBox> copy = WordBoxes(printed, page);
    for (const WordBox& word : WordBoxes(source, page)) {
      if (word.text != "TEX") continue;
      ++logos;
      double width = 1e9;
      for (const WordBox& w : copy) {
        if (w.text == word.text && std::fabs(w.left - word.left) < 8.0 && std::fabs(w.bottom - word.bottom) < 6.0)
          width = w.right - w.left;
      }
      EXPECT_NEAR(width, word.right - word.left, 1.5) << "page " << page << " at " << word.left;
    }
  }
  EXPECT_GE(logos, 5u);
  const std::vector<WordBox> copy = WordBoxes(printed, 13);
  size_t checked = 0;
  for (const WordBox& word : WordBoxes(source, 13)) {
    if (word.text != "ASCII" && word.text != "CJK") continue;
    ++checked;
    double nearest = 1e9;
    for (const WordBox& w : copy) {
      if (w.text == word.text && std::fabs(w.bottom - word.bottom) < 6.0)
        nearest = std::min(nearest, std::fabs(w.left - word.left));
    }
    EXPECT_LT(nearest, 1.5) << word.text << " at " << word.left;
  }
  EXPECT_EQ(checked, 2u);
}

// The math sample of Word: a brace drawn over and under rows of letters
// on their baseline prints apart from them, the letters and the brace
// pieces as the words pdftotext reads in the source, not run together;
// a superscript keeps the small gap to the letter after it; "dr" under its
// vector arrow stays a word of its own.
TEST(RtfCorpusPrint, BracesOverLettersPrintApartFromThem) {
  const std::string name = "real/test-word-latinmodern_math.pdf";
  const std::string rtf = ScratchDir() + "/latinmodern.rtf";
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", CorpusPath(name), rtf, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  auto count = [](const std::string& text, const std::string& word) {
    std::istringstream words(text);
    size_t n = 0;
    for (std::string w; words >> w;) n += w == word ? 1 : 0;
    return n;
  };
  const std::string source = PdfText(CorpusPath(name));
  const std::string copy = PdfText(printed);
  // The braces, and scripts followed by their neighbours a little apart
  // (x to the alpha, then e): pdftotext reads the source's gap as a space.
  // The integral signs, which Writer's font draws half as wide as the
  // page, keep the room before the e after them.
  for (const char* word : {"\U0001D44E\U0001D44E\U0001D44E\U0001D44E\U0001D44E\U0001D44E\U0001D44E",
                           "\u23B4\u23B4\u23B4", "\u23DF", "\U0001D465\U0001D6FC",
                           "\U0001D453(\U0001D465)\U0001D458", "\U0001D451\U0001D45F", "\u222B", "\U0001D452"}) {
    SCOPED_TRACE(word);
    EXPECT_GE(count(source, word), 1u);
    EXPECT_EQ(count(copy, word), count(source, word));
  }
}

// Words that the page sets a little apart without a word space keep that
// gap in Writer's print, so pdftotext parts them as in the source: "f" and
// "(x)" in the article's formula (1.07 points at 10), the man page's "]"
// after a bracketed option in the roman font. Run together they read as
// "f(x)" and "[=WHEN]".
TEST(RtfCorpusPrint, SmallGapsBetweenWordsPrintAsInTheSource) {
  const struct {
    const char* pdf;
    std::vector<std::string> words;
  } cases[] = {
      {"tex-article.pdf", {"f", "(x)"}},
      {"gs-manpage.pdf", {"[OPTION", "]...", "\u2212\u2212color[=WHEN", "]"}},
  };
  auto count = [](const std::string& text, const std::string& word) {
    std::istringstream words(text);
    size_t n = 0;
    for (std::string w; words >> w;) n += w == word ? 1 : 0;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf);
    const std::string rtf = ScratchDir() + "/gaps-" + std::string(c.pdf) + ".rtf";
    ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                      CorpusPath(c.pdf), rtf, "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string printed = ConvertWithLibreOffice(rtf);
    ASSERT_FALSE(printed.empty());
    const std::string source = PdfText(CorpusPath(c.pdf));
    const std::string copy = PdfText(printed);
    for (const std::string& word : c.words) {
      SCOPED_TRACE(word);
      EXPECT_GE(count(source, word), 1u);
      EXPECT_EQ(count(copy, word), count(source, word));
    }
  }
}

// The glyphs the Type 3 article draws without a text reading (the
// ligatures and the large delimiters; its list bullets are written as
// bullets) become pictures cut from the page rendered at the host's 96
// dpi: Writer prints each at that size, the size of the glyph on the page,
// not stretched over a larger box.
TEST(RtfCorpusPrint, PicturedGlyphsPrintAtTheirSizeOnThePage) {
  const std::string printed = PrintedRtf("tex-article-type3.pdf");
  ASSERT_FALSE(printed.empty());
  const std::string list = RunToolUncached({"pdfimages", "-list", printed}).output;
  // Columns: page, number, type, width, height, colour, components, bits,
  // encoding, interpolation, object, generation, x-ppi, y-ppi, size, ratio.
  std::istringstream lines(list);
  size_t images = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; fields >> field;) f.push_back(field);
    if (f.size() < 14 || f[2] != "image") continue;
    ++images;
    SCOPED_TRACE(line);
    EXPECT_NEAR(std::stod(f[12]), 96, 8);
    EXPECT_NEAR(std::stod(f[13]), 96, 8);
  }
  EXPECT_GE(images, 8u) << list;
}

// In the Type 3 article "fi" has no text reading and is pictured: pdftotext
// reads "fill" as "ll" and "fi," as "," after a control character, each
// word's box taking in the picture. The text after the picture prints beside it, at the source's
// place, not a blank after the word before, where the picture would cover
// the next words.
TEST(RtfCorpusPrint, TextAfterAPicturedLigaturePrintsBesideIt) {
  const std::string printed = PrintedRtf("tex-article-type3.pdf");
  ASSERT_FALSE(printed.empty());
  const std::vector<WordBox> source = WordBoxes(CorpusPath("tex-article-type3.pdf"));
  const std::vector<WordBox> copy = WordBoxes(printed);
  for (const char* text : {"ll", ","}) {
    SCOPED_TRACE(text);
    const WordBox* want = nullptr;
    for (const WordBox& word : source)
      if (word.text == std::string("\x1c") + text) want = &word;
    ASSERT_NE(want, nullptr);
    const WordBox* got = nullptr;
    for (const WordBox& word : copy)
      if (word.text == text && std::abs(word.top - want->top) < 4) got = &word;
    ASSERT_NE(got, nullptr);
    // "fi" is more than 5 points wide at 10 points.
    EXPECT_GE(got->left, want->left + 4);
    EXPECT_LE(got->left, want->right);
  }
}

// Of the dark pixels of `source` in the box from (x0, y0) to (x1, y1),
// the share that have a dark pixel of `copy` at most a pixel away; -1
// when the source has fewer than 10 there.
double KeptInk(const RgbImage& source, const RgbImage& copy, int x0, int y0, int x1, int y1) {
  auto grey = [](const RgbImage& image, int x, int y) {
    const size_t at = 3 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x));
    return (image.rgb[at] + image.rgb[at + 1] + image.rgb[at + 2]) / 3;
  };
  const int width = std::min(source.width, copy.width), height = std::min(source.height, copy.height);
  int dark = 0, kept = 0;
  for (int y = std::max(1, y0); y < std::min(height - 1, y1); ++y) {
    for (int x = std::max(1, x0); x < std::min(width - 1, x1); ++x) {
      if (grey(source, x, y) >= 100) continue;
      ++dark;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = grey(copy, x + dx, y + dy) < 100;
      kept += near ? 1 : 0;
    }
  }
  return dark < 10 ? -1 : static_cast<double>(kept) / dark;
}

// A page whose lines run at -26.57 degrees (glyphs slanted too): each line
// prints whole in a box turned to its angle where the line is, so the
// page prints as one page (stacked as upright lines they ran onto a second)
// and pdftotext reads the print's turned lines as it reads the source's.
TEST(RtfCorpusPrint, LinesAtAnAngleKeepTheirPage) {
  const std::string rtf = ScratchDir() + "/bug946506.rtf";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("pdfjs/bug946506.pdf"), rtf, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 1);
  const std::string source = RunTool({"pdftotext", CorpusPath("pdfjs/bug946506.pdf"), "-"}).output;
  const std::string copy = RunTool({"pdftotext", printed, "-"}).output;
  EXPECT_GE(TokenRecall(source, copy), 0.65);
}

// The form's field values are text drawn over the fields' pictures (their
// widgets' fills and frames): Writer prints them over the pictures, so the
// values' ink, where the source's page has it, is in the print too.
// Compared on pdftoppm's images of both at 72 dpi, one pixel a point.
TEST(RtfCorpusPrint, FormValuesPrintOverTheirFields) {
  const std::string printed = PrintedRtf("rl-form.pdf");
  ASSERT_FALSE(printed.empty());
  const RgbImage source = PdftoppmPage(CorpusPath("rl-form.pdf"), 1, 72);
  const RgbImage copy = PdftoppmPage(printed, 1, 72);
  ASSERT_GT(source.width, 0);
  ASSERT_EQ(copy.width, source.width);
  ASSERT_EQ(copy.height, source.height);
  const std::vector<WordBox> words = WordBoxes(CorpusPath("rl-form.pdf"));
  for (const char* value : {"someone@example.org", "France", "red", "green", "blue"}) {
    SCOPED_TRACE(value);
    const WordBox* box = nullptr;
    for (const WordBox& word : words)
      if (word.text == value) box = &word;
    ASSERT_NE(box, nullptr);
    EXPECT_GE(KeptInk(source, copy, static_cast<int>(box->left), static_cast<int>(box->top),
                      static_cast<int>(std::ceil(box->right)), static_cast<int>(box->bottom)),
              0.8);
  }
}

// The first slide draws a page-sized background and a picture, its text
// being the page's body: Writer prints the text over them, where the
// source has its ink.
TEST(RtfCorpusPrint, SlideTextPrintsOverItsBackground) {
  const std::string rtf = ScratchDir() + "/tug2003-slide-1.rtf";
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert",
                                    CorpusPath("real/tug2003-slides.pdf"), rtf, "--pages", "1", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  const RgbImage source = PdftoppmPage(CorpusPath("real/tug2003-slides.pdf"), 1, 72);
  const RgbImage copy = PdftoppmPage(printed, 1, 72);
  ASSERT_GT(source.width, 0);
  ASSERT_EQ(copy.width, source.width);
  const std::vector<WordBox> words = WordBoxes(CorpusPath("real/tug2003-slides.pdf"));
  for (const char* text : {"eXtension", "Users"}) {
    SCOPED_TRACE(text);
    const WordBox* box = nullptr;
    for (const WordBox& word : words)
      if (word.text == text && !box) box = &word;
    ASSERT_NE(box, nullptr);
    EXPECT_GE(KeptInk(source, copy, static_cast<int>(box->left), static_cast<int>(box->top),
                      static_cast<int>(std::ceil(box->right)), static_cast<int>(box->bottom)),
              0.6);
  }
}

// Every later slide starts with a page-sized white fill: Writer brings
// freeforms anchored after the document's first text in front of the
// text, so the fill hid the text of slides 2 to 13 of the whole deck
// (each printed alone kept it). The text's ink, where the source has it,
// is in the print on every slide.
TEST(RtfCorpusPrint, LaterSlidesTextPrintsOverItsBackground) {
  const std::string name = "real/tug2003-slides.pdf";
  const std::string rtf = ScratchDir() + "/tug2003-slides-all.rtf";
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", CorpusPath(name), rtf, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 13);
  for (int page = 2; page <= 13; ++page) {
    SCOPED_TRACE(page);
    const RgbImage source = PdftoppmPage(CorpusPath(name), page, 72);
    const RgbImage copy = PdftoppmPage(printed, page, 72);
    ASSERT_GT(source.width, 0);
    ASSERT_EQ(copy.width, source.width);
    // All the slide's words together: the print's fonts differ a little,
    // so about half the source's ink meets the print's (none while hidden).
    double kept = 0, dark = 0;
    for (const WordBox& word : WordBoxes(CorpusPath(name), page)) {
      const double share = KeptInk(source, copy, static_cast<int>(word.left), static_cast<int>(word.top),
                                   static_cast<int>(std::ceil(word.right)), static_cast<int>(word.bottom));
      if (share < 0) continue;
      kept += share;
      dark += 1;
    }
    ASSERT_GT(dark, 0);
    EXPECT_GE(kept / dark, 0.35);
  }
}

// The form's "Place" cell holds eight comb boxes stroked on the page inside
// the table's grid: they print with the table, not taken for its
// background.
TEST(RtfCorpusPrint, BoxesStrokedInATableCellPrint) {
  const std::string printed = PrintedRtf("rl-form.pdf");
  ASSERT_FALSE(printed.empty());
  const RgbImage source = PdftoppmPage(CorpusPath("rl-form.pdf"), 1, 72);
  const RgbImage copy = PdftoppmPage(printed, 1, 72);
  ASSERT_GT(source.width, 0);
  ASSERT_EQ(copy.height, source.height);
  // The boxes run from x 220 to 380 and y 205 to 225 in the page's own
  // space (upwards), on a page 842 points high; the table's lines around
  // the cell stay outside.
  const int top = source.height - 228, bottom = source.height - 203;
  EXPECT_GE(KeptInk(source, copy, 215, top, 385, bottom), 0.8);
}

// A rounded box and a circle, filled opaque on the second page with words
// drawn over them (Writer brings freeforms after the document's first
// text in front of it): the words' ink, where the source has it, is in the
// print.
TEST(RtfCorpusPrint, WordsPrintOverRoundedAndRoundFills) {
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  const std::string second =
      "0.85 g 92 600 m 352 600 l 363 600 372 609 372 620 c 372 631 363 640 352 640 c 92 640 l 81 640 72 631 72 620 c "
      "72 609 81 600 92 600 c f\n"
      "1 0.9 0.4 rg 380 400 m 380 444.2 344.2 480 300 480 c 255.8 480 220 444.2 220 400 c 220 355.8 255.8 320 300 "
      "320 c 344.2 320 380 355.8 380 400 c f\n"
      "0 g BT /F1 18 Tf 90 613 Td (Rounded chip words) Tj ET\n"
      "BT /F1 18 Tf 232 393 Td (Circle words here) Tj ET\n";
  const std::string first = "BT /F1 18 Tf 72 700 Td (The first page) Tj ET\n";
  auto page = [&font](int contents) {
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(contents) +
           " 0 R /Resources << /Font << /F1 " + font + " >> >> >>";
  };
  auto stream = [](const std::string& content) {
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
  };
  const std::string pdf = ScratchDir() + "/fills-under-words.pdf";
  {
    std::ofstream out(pdf, std::ios::binary);
    out << model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                                 page(4), stream(first), page(6), stream(second)})
               .bytes;
  }
  const std::string rtf = ScratchDir() + "/fills-under-words.rtf";
  ToolResult run = RunToolUncached(
      {"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", pdf, rtf, "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string printed = ConvertWithLibreOffice(rtf);
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 2);
  const RgbImage source = PdftoppmPage(pdf, 2, 72);
  const RgbImage copy = PdftoppmPage(printed, 2, 72);
  ASSERT_GT(source.width, 0);
  ASSERT_EQ(copy.width, source.width);
  const std::vector<WordBox> words = WordBoxes(pdf, 2);
  ASSERT_EQ(words.size(), 6u);
  for (const WordBox& word : words) {
    SCOPED_TRACE(word.text);
    EXPECT_GE(KeptInk(source, copy, static_cast<int>(word.left), static_cast<int>(word.top),
                      static_cast<int>(std::ceil(word.right)), static_cast<int>(word.bottom)),
              0.6);
  }
}

}  // namespace

namespace {

// issue14415 rules a box around every word, and its second paragraph
// becomes a table of one word a cell. Each box is as wide as its word's
// glyphs, a little narrower than the word's advance in Courier, and
// Writer sets a cell's text inside its borders: the words wrapped inside
// their cells, their last letters on a line of their own ("Signature",
// "s"). Every word of the two ruled lines prints whole.
TEST(RtfCorpusPrint, WordsInCellsTheirSizePrintWhole) {
  const std::string printed = PrintedRtf("pdfjs/issue14415.pdf");
  ASSERT_FALSE(printed.empty());
  std::istringstream printText(PdfText(printed));
  std::vector<std::string> printWords;
  for (std::string w; printText >> w;) printWords.push_back(w);
  size_t checked = 0;
  for (const WordBox& word : WordBoxes(CorpusPath("pdfjs/issue14415.pdf"))) {
    // The ruled lines; pdftotext reads "agreement" and "on" there as one.
    if (word.top < 140 || word.top > 172 || word.text == "agreementon") continue;
    ++checked;
    EXPECT_NE(std::find(printWords.begin(), printWords.end(), word.text), printWords.end()) << word.text;
  }
  EXPECT_GE(checked, 25u);
}

// LibreOffice starts every column of a section below the space before of
// the section's first paragraph. A manual's parameter table stands in
// two-column bands whose right column starts higher than the left: with
// the band's lead as a space before, each band would grow by the
// difference and the page's foot spill onto a second page. The page
// converted alone prints as one page with its words on their lines.
TEST(RtfCorpusPrint, ColumnBandsPrintOnTheirSourcesLines) {
  const std::string printed = PrintedManualPages("114");
  ASSERT_FALSE(printed.empty());
  ExpectPageOnItsLines(CorpusPath("real/luatex.pdf"), 114, printed);
}

// The manual's text is set at 9.96 points (TeX's ten): printed at 9 points,
// every line came out a tenth short, and a table's first column, whose
// longest name just fits at 10 points, lost its last letters to a line of
// their own when squeezed for 9.96 points into a column a fraction of a
// point narrower than its source: the rows below drifted down a line.
// Cases: that table's page and a page of plain text, each converted alone:
// words on their lines and the matched words as long as the source's.
TEST(RtfCorpusPrint, TextPrintsAtItsLengthOnThePage) {
  for (int page : {101, 108}) {
    SCOPED_TRACE(page);
    const std::string printed = PrintedManualPages(std::to_string(page));
    ASSERT_FALSE(printed.empty());
    ExpectPageOnItsLines(CorpusPath("real/luatex.pdf"), page, printed);
    const std::vector<WordBox> source = WordBoxes(CorpusPath("real/luatex.pdf"), page);
    const std::vector<WordBox> copy = WordBoxes(printed);
    double sourceLength = 0, printedLength = 0;
    for (const WordBox& word : source) {
      for (const WordBox& c : copy) {
        if (c.text != word.text || std::fabs(c.left - word.left) > 20 || std::fabs(c.bottom - word.bottom) > 3) continue;
        sourceLength += word.right - word.left;
        printedLength += c.right - c.left;
        break;
      }
    }
    ASSERT_GT(sourceLength, 2000.0);
    EXPECT_NEAR(printedLength / sourceLength, 1.0, 0.03);
  }
}

// The source's words found in the print (same text, left edges within 20
// points, lower edges within 6), each with how far the print moves its
// left edge and its lower edge.
struct WordShift {
  double dx = 0, dy = 0;
};

std::vector<WordShift> MatchedWordShifts(const std::vector<WordBox>& source, const std::vector<WordBox>& copy) {
  std::vector<WordShift> shifts;
  for (const WordBox& word : source) {
    const WordBox* best = nullptr;
    double bestDistance = 0;
    for (const WordBox& c : copy) {
      if (c.text != word.text || std::fabs(c.left - word.left) >= 20 || std::fabs(c.bottom - word.bottom) >= 6)
        continue;
      const double distance = std::fabs(c.left - word.left) + std::fabs(c.bottom - word.bottom);
      if (!best || distance < bestDistance) {
        best = &c;
        bestDistance = distance;
      }
    }
    if (best) shifts.push_back({best->left - word.left, best->bottom - word.bottom});
  }
  return shifts;
}

// A page of the manual in DejaVu Serif with monospaced control sequences,
// justified: the print's words start where the page's do, and its lines
// lie on the page's. A blank before a monospaced word took that font's
// blank, twice the serif one, and a justified line's gaps narrower than
// the print's blank kept the blank's width: lines ran up to 14 points
// past their ends. Lines as high as their boxes set the baseline of a
// line after a paragraph's gap higher than the others, and heights cut to
// the twip line by line drew the page's last lines two points higher
// than its first. Matched words: nineteen in twenty start within 1.5
// points of the page's and lie within 0.75 points of the print's usual
// offset from the page's lines (its font's descent).
TEST(RtfCorpusPrint, WordsPrintAtTheirPlacesOnTheirLines) {
  const std::string printed = PrintedManualPages("117");
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(PdfPageCount(printed), 1);
  const std::vector<WordShift> shifts =
      MatchedWordShifts(WordBoxes(CorpusPath("real/luatex.pdf"), 117), WordBoxes(printed));
  ASSERT_GE(shifts.size(), 400u);
  std::vector<double> dys;
  for (const WordShift& shift : shifts) dys.push_back(shift.dy);
  std::nth_element(dys.begin(), dys.begin() + static_cast<std::ptrdiff_t>(dys.size() / 2), dys.end());
  const double median = dys[dys.size() / 2];
  size_t placed = 0, onLine = 0;
  for (const WordShift& shift : shifts) {
    placed += std::fabs(shift.dx) <= 1.5 ? 1 : 0;
    onLine += std::fabs(shift.dy - median) <= 0.75 ? 1 : 0;
  }
  EXPECT_GE(placed, shifts.size() * 19 / 20) << placed << " of " << shifts.size() << " at their places";
  EXPECT_GE(onLine, shifts.size() * 19 / 20) << onLine << " of " << shifts.size() << " on their lines";
}

// A one-page corpus file and its RTF's print, both rendered by pdftoppm at
// 72 dpi (one pixel a point); false, with a test failure, when the print
// is not one page of the source's size.
bool PrintedOnePage(const std::string& file, RgbImage* source, RgbImage* copy) {
  const std::string printed = PrintedRtf(file);
  if (printed.empty()) return false;
  const int pages = PdfPageCount(printed);
  EXPECT_EQ(pages, 1);
  *source = PdftoppmPage(CorpusPath(file), 1, 72);
  *copy = PdftoppmPage(printed, 1, 72);
  EXPECT_GT(source->width, 0);
  EXPECT_EQ(copy->width, source->width);
  EXPECT_EQ(copy->height, source->height);
  return pages == 1 && source->width > 0 && copy->width == source->width &&
         copy->height == source->height;
}

// The paper's figures are drawn as one picture with an opaque white ground
// over most of the page, under the body text: written in a text box it
// printed in front of the text (Writer brings text boxes forward whatever
// they say), hiding both columns down to the figure's box's bottom. Behind
// the text, the text's ink in that box is in the print.
TEST(RtfCorpusPrint, AFigurePictureUnderTheTextPrintsBehindIt) {
  RgbImage source, copy;
  ASSERT_TRUE(PrintedOnePage("pdfjs/issue19239-page7.pdf", &source, &copy));
  // Both columns' text from below the figures to the picture's bottom.
  EXPECT_GE(KeptInk(source, copy, 54, 330, 560, 590), 0.5);
}

// The paper's bar chart draws its grid lines with a width of about 100
// under a matrix of about a hundredth: written at the width before the
// matrix, each line was a stroke 9,525 points wide, and the print was a
// grey cross over the chart and both columns. At their width on the page,
// the print is dark almost only where the source is.
TEST(RtfCorpusPrint, StrokesPrintAtTheirWidthOnThePage) {
  RgbImage source, copy;
  ASSERT_TRUE(PrintedOnePage("pdfjs/issue19239-page10.pdf", &source, &copy));
  size_t white = 0, darkened = 0;
  for (size_t at = 0; at + 2 < source.rgb.size(); at += 3) {
    if (source.rgb[at] + source.rgb[at + 1] + source.rgb[at + 2] <= 3 * 240) continue;
    ++white;
    darkened += copy.rgb[at] + copy.rgb[at + 1] + copy.rgb[at + 2] < 3 * 200 ? 1 : 0;
  }
  ASSERT_GT(white, 0u);
  EXPECT_LT(static_cast<double>(darkened) / static_cast<double>(white), 0.05) << darkened << " of " << white;
}

}  // namespace
