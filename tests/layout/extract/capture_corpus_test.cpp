// Corpus pages through capture: words against pdftotext -bbox-layout, raw
// lines against mutool draw -F stext, CJK words, frame directions against
// stext's line directions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "layout/extract/text_char_classes.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/text_frame.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using namespace capturetest;

struct WordFile {
  const char* name;
  int firstPage;
  int lastPage;  // -1: the last
  // Shares of our words with an equal pdftotext word, and with a
  // pdftotext word they are a piece of (a word split where the font
  // changes or at typographic quotes and dashes that the builder keeps
  // apart).
  double exact;
  double pieces;
};

// The pages' words against pdftotext's, each within 1 point.
TEST(CaptureCorpus, WordsMatchPdftotext) {
  const WordFile files[] = {
      {"rl-text-lists.pdf", 0, -1, 0.98, 0.999}, {"rl-two-columns.pdf", 0, -1, 0.99, 0.999},
      {"rl-truetype.pdf", 0, -1, 0.89, 0.999},   {"lo-report.pdf", 0, -1, 0.99, 0.999},
      {"gs-manpage.pdf", 0, -1, 0.78, 0.99},     {"tex-article.pdf", 0, -1, 0.94, 0.99},
      {"real/luatex.pdf", 0, 39, 0.90, 0.999},
  };
  for (const WordFile& file : files) {
    SCOPED_TRACE(file.name);
    auto doc = CapturedDocument::FromCorpus(file.name);
    ASSERT_TRUE(doc->IsOpen());
    const int last = file.lastPage < 0 ? doc->PageCount() - 1 : std::min(file.lastPage, doc->PageCount() - 1);
    size_t words = 0;
    double exact = 0, pieces = 0;
    for (int p = file.firstPage; p <= last; ++p) {
      CLayoutPage* layout = doc->Capture(p);
      ASSERT_TRUE(layout);
      const std::vector<TextBox> ours = NormalizedWords(CapturedWords(*layout));
      const std::vector<TextBox> theirs = NormalizedWords(PdftotextWords(vantrel::testing::CorpusPath(file.name), p));
      exact += MatchedShare(ours, theirs, 1.0f) * static_cast<double>(ours.size());
      pieces += PieceShare(ours, theirs, 1.0f) * static_cast<double>(ours.size());
      words += ours.size();
    }
    ASSERT_GT(words, 0u);
    printf("%s: %zu words, %.1f %% equal to a pdftotext word, %.1f %% a piece of one\n", file.name, words,
           100 * exact / words, 100 * pieces / words);
    EXPECT_GE(exact / words, file.exact);
    EXPECT_GE(pieces / words, file.pieces);
  }
}

// The share of pdftotext's words of a file (all pages) that capture finds
// as words of the same text, each of ours counted once.
double WordRecall(CapturedDocument& doc, const std::string& path) {
  std::multiset<std::string> ours;
  size_t theirs = 0, found = 0;
  for (int p = 0; p < doc.PageCount(); ++p) {
    CLayoutPage* layout = doc.Capture(p);
    if (!layout) continue;
    for (const TextBox& word : NormalizedWords(CapturedWords(*layout))) ours.insert(word.text);
    for (const TextBox& word : NormalizedWords(PdftotextWords(path, p))) {
      ++theirs;
      if (auto it = ours.find(word.text); it != ours.end()) {
        ours.erase(it);
        ++found;
      }
    }
  }
  return theirs ? static_cast<double>(found) / static_cast<double>(theirs) : 0.0;
}

// Text whose glyphs are Type 3 procedures, invisible text (a searchable
// scan made with tesseract from a corpus scan; TCPDF's footer) and text in
// a nameless symbolic TrueType program without an encoding or ToUnicode
// entries reach the words; the scan keeps its image.
TEST(CaptureCorpus, TextWithoutOrdinaryGlyphsIsCaptured) {
  const struct {
    const char* name;
    double recall;
    size_t images;
  } files[] = {
      {"tex-article-type3.pdf", 0.93, 0},
      {"ocr/scan-searchable.pdf", 0.98, 1},
      {"pdfjs/issue1350.pdf", 0.95, 0},
      {"pdfjs/blendmode.pdf", 0.95, 0},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    auto doc = CapturedDocument::FromCorpus(file.name);
    ASSERT_TRUE(doc->IsOpen());
    const double recall = WordRecall(*doc, vantrel::testing::CorpusPath(file.name));
    printf("%s: recall %.3f of pdftotext's words\n", file.name, recall);
    EXPECT_GE(recall, file.recall);
    if (file.images) {
      CLayoutPage* layout = doc->Capture(0);
      ASSERT_TRUE(layout);
      size_t images = 0;
      for (const auto& element : layout->pictureElements)
        images += element->GetTypeCode() == PageElementType::kImage ? 1 : 0;
      EXPECT_GE(images, file.images);
    }
  }
}

// Math accents drawn without advance above their letters (a dot over A,
// a caron over t) stay in the text, as many of each as pdftotext reads.
TEST(CaptureCorpus, AccentsWithoutAdvanceStayWithTheirLetters) {
  const std::string name = "real/test-word-latinmodern_math.pdf";
  auto doc = CapturedDocument::FromCorpus(name);
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  // The combining marks (U+0300 to U+036F, two bytes in UTF-8 from 0xCC 0x80
  // to 0xCD 0xAF) of a list of words, by mark.
  auto marks = [](const std::vector<TextBox>& words) {
    std::map<std::string, int> counts;
    for (const TextBox& word : words) {
      for (size_t i = 0; i + 1 < word.text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(word.text[i]);
        if (lead == 0xCC || (lead == 0xCD && static_cast<unsigned char>(word.text[i + 1]) <= 0xAF))
          ++counts[word.text.substr(i, 2)];
      }
    }
    return counts;
  };
  const auto ours = marks(CapturedWords(*layout));
  const auto theirs = marks(PdftotextWords(vantrel::testing::CorpusPath(name), 0));
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(theirs.count("\xCC\x87"), 1u);  // the dot
  EXPECT_EQ(theirs.count("\xCC\x8C"), 1u);  // the caron
}

// TeX draws an accented letter as a spacing accent and the letter (in one
// word, or the accent raised as a word of its own): the accent becomes the
// combining mark after its letter, as pdftotext reads it.
TEST(CaptureCorpus, AccentsDrawnOverLettersCombineWithThem) {
  const struct {
    const char* name;
    int page;
    const char* word;
  } cases[] = {
      {"real/tug2003-slides.pdf", 2, "Ha\xCC\x80n"},  // a grave kerned back over "a"
      {"real/tug2003-slides.pdf", 2, "Tha\xCC\x80nh"},
      {"tex-article.pdf", 0, "g\xCC\x84"},  // a macron raised over "g"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto doc = CapturedDocument::FromCorpus(c.name);
    ASSERT_TRUE(doc->IsOpen());
    CLayoutPage* layout = doc->Capture(c.page);
    ASSERT_TRUE(layout);
    std::vector<std::string> ours, theirs;
    for (const TextBox& word : CapturedWords(*layout)) ours.push_back(word.text);
    for (const TextBox& word : PdftotextWords(vantrel::testing::CorpusPath(c.name), c.page)) theirs.push_back(word.text);
    EXPECT_NE(std::find(theirs.begin(), theirs.end(), c.word), theirs.end());
    EXPECT_NE(std::find(ours.begin(), ours.end(), c.word), ours.end());
  }
}

// Glyphs drawn over others on their baseline (the pieces of a brace over
// or under a row of letters, a radical sign over its smaller ones) keep
// their own words: their text never runs between the letters'.
TEST(CaptureCorpus, GlyphsStackedOnABaselineKeepTheirWords) {
  const std::string name = "real/test-word-latinmodern_math.pdf";
  auto doc = CapturedDocument::FromCorpus(name);
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  std::multiset<std::string> ours, theirs;
  for (const TextBox& word : CapturedWords(*layout)) ours.insert(word.text);
  for (const TextBox& word : PdftotextWords(vantrel::testing::CorpusPath(name), 0)) theirs.insert(word.text);
  for (const char* word : {"\xF0\x9D\x91\x8E\xF0\x9D\x91\x8E\xF0\x9D\x91\x8E\xF0\x9D\x91\x8E\xF0\x9D\x91\x8E",
                           "\xE2\x8E\xB4\xE2\x8E\xB4\xE2\x8E\xB4"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(theirs.count(word), 1u);
    EXPECT_EQ(ours.count(word), 1u);
  }
}

// Raw lines are stext lines or runs of stext lines on one baseline, or
// parts of them: a page number far from its title is a line of its own,
// and raised and lowered text, which stext keeps in its line, too.
TEST(CaptureCorpus, RawLinesAreStextLines) {
  const struct {
    const char* name;
    int lastPage;
    double share;
  } files[] = {{"rl-text-lists.pdf", -1, 0.999}, {"rl-two-columns.pdf", -1, 0.999}, {"rl-truetype.pdf", -1, 0.999},
               {"lo-report.pdf", -1, 0.999},     {"gs-manpage.pdf", -1, 0.999},    {"tex-article.pdf", -1, 0.98},
               {"real/luatex.pdf", 39, 0.99}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    auto doc = CapturedDocument::FromCorpus(file.name);
    ASSERT_TRUE(doc->IsOpen());
    const int last = file.lastPage < 0 ? doc->PageCount() - 1 : std::min(file.lastPage, doc->PageCount() - 1);
    size_t lines = 0, good = 0;
    for (int p = 0; p <= last; ++p) {
      CLayoutPage* layout = doc->Capture(p);
      const std::vector<TextBox> stext = StextLines(vantrel::testing::CorpusPath(file.name), p);
      const std::vector<TextBox> raw = CapturedLines(*layout);
      for (const TextBox& line : raw) {
        ++lines;
        if (LineIsStextRun(line, stext, raw, *layout)) ++good;
      }
    }
    ASSERT_GT(lines, 0u);
    printf("%s: %zu raw lines, %.1f %% stext lines or runs of them\n", file.name, lines, 100.0 * good / lines);
    EXPECT_GE(static_cast<double>(good) / lines, file.share);
  }
}

TEST(CaptureCorpus, CjkWordsHoldOneCharacterEach) {
  for (const char* name : {"lo-cjk.pdf", "rl-cjk.pdf"}) {
    SCOPED_TRACE(name);
    auto doc = CapturedDocument::FromCorpus(name);
    ASSERT_TRUE(doc->IsOpen());
    size_t cjk = 0;
    for (int p = 0; p < doc->PageCount(); ++p) {
      CLayoutPage* layout = doc->Capture(p);
      for (const auto& frame : layout->items) {
        for (const auto& line : frame->rawLines) {
          for (const auto& word : line->words) {
            const bool eastAsian = std::any_of(word->text.begin(), word->text.end(),
                                               [](wchar_t c) { return IsEastAsianChar(static_cast<int32_t>(c)); });
            if (!eastAsian) continue;
            ++cjk;
            EXPECT_EQ(word->text.size(), 1u) << Utf8(word->text);
          }
        }
      }
    }
    EXPECT_GT(cjk, 50u);
  }
}

// Vertical Japanese set tighter than its square glyph boxes (proportional
// metrics and tracking up to a third of the size) keeps each column's
// characters in one raw line, in their order.
TEST(CaptureCorpus, TightlySetVerticalColumnsKeepTheirCharacters) {
  auto doc = CapturedDocument::FromCorpus("pdfjs/issue6387.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  // "あのイーハトーヴォのすきとおった風", drawn nine times with different spacing.
  const std::string phrase =
      "\xE3\x81\x82\xE3\x81\xAE\xE3\x82\xA4\xE3\x83\xBC\xE3\x83\x8F\xE3\x83\x88\xE3\x83\xBC"
      "\xE3\x83\xB4\xE3\x82\xA9\xE3\x81\xAE\xE3\x81\x99\xE3\x81\x8D\xE3\x81\xA8\xE3\x81\x8A"
      "\xE3\x81\xA3\xE3\x81\x9F\xE9\xA2\xA8";
  size_t whole = 0;
  for (const TextBox& line : CapturedLines(*layout)) {
    std::string text;
    for (char c : line.text) {
      if (c != ' ') text += c;
    }
    if (text == phrase) ++whole;
  }
  EXPECT_EQ(whole, 9u);
}

// Frames read in the direction of stext's lines: directions in frame mode
// 0 (45 degree text in direction 1), rotations in frame mode 2.
TEST(CaptureCorpus, FrameDirectionsFollowStext) {
  auto doc = CapturedDocument::FromCorpus("rl-rotation.pdf");
  ASSERT_TRUE(doc->IsOpen());
  for (int mode : {0, 2}) {
    for (int p = 0; p < doc->PageCount(); ++p) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " page " + std::to_string(p));
      Options options;
      options.frameMode = mode;
      CLayoutPage* layout = doc->Capture(p, options);
      std::vector<std::pair<float, float>> dirs;
      const std::vector<TextBox> stext = StextLines(vantrel::testing::CorpusPath("rl-rotation.pdf"), p, &dirs);
      std::vector<std::pair<float, float>> expected = dirs;
      if (mode == 0) {
        // Text at an angle reads along the nearest axis upwards.
        for (auto& d : expected) {
          if (std::fabs(d.first) > 0.01f && std::fabs(d.second) > 0.01f) d = {0.0f, d.second < 0 ? -1.0f : 1.0f};
        }
      }
      std::vector<std::pair<float, float>> ours;
      for (const auto& frame : layout->items) ours.push_back(FrameDirectionOnDevice(*frame, *layout));
      auto order = [](std::vector<std::pair<float, float>>& v) {
        for (auto& d : v) d = {std::round(d.first * 100) / 100, std::round(d.second * 100) / 100};
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
      };
      order(expected);
      order(ours);
      EXPECT_EQ(ours, expected);
    }
  }
}

// Text of annotation appearances (a free-text comment, a stamp) drawn across
// a line of the page's own text keeps to frames of its own: the page's line
// stays whole and no page line takes an annotation's words.
TEST(CaptureCorpus, AnnotationTextKeepsOutOfPageLines) {
  auto doc = CapturedDocument::FromCorpus("mu-annots.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  bool pageLineWhole = false;
  bool commentInOwnFrame = false;
  for (const auto& frame : layout->items) {
    ASSERT_TRUE(frame);
    for (const auto& line : frame->rawLines) {
      std::string text;
      for (const auto& word : line->words) text += Utf8(word->text) + " ";
      if (frame->layer == 0) {
        EXPECT_EQ(text.find("comment"), std::string::npos) << text;
        EXPECT_EQ(text.find("APPROVED"), std::string::npos) << text;
        if (text.find("security image.") != std::string::npos) pageLineWhole = true;
      } else if (text.find("Free text comment") != std::string::npos) {
        commentInOwnFrame = true;
      }
    }
  }
  EXPECT_TRUE(pageLineWhole);
  EXPECT_TRUE(commentInOwnFrame);
}

}  // namespace

// A title in a bitmap Type 3 font (unknown glyph names over WinAnsi, one
// letter mapped to U+000D, a flipped font matrix under a flipped text
// matrix) is read as its words in order, and no glyph is left a picture.
TEST(CaptureCorpus, FlippedBitmapType3TitleIsText) {
  auto doc = CapturedDocument::FromCorpus("pdfjs/issue14999_reduced.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage* layout = doc->Capture(0);
  ASSERT_TRUE(layout);
  // Lines from the top of the page down.
  std::vector<TextBox> lines = CapturedLines(*layout);
  std::sort(lines.begin(), lines.end(), [](const TextBox& a, const TextBox& b) { return a.box.bottom < b.box.bottom; });
  std::string text;
  for (const TextBox& line : lines) text += (text.empty() ? "" : " ") + line.text;
  EXPECT_EQ(text, "A quantile-copula approach to conditional density estimation.");
  EXPECT_TRUE(layout->pictureElements.empty());
}
