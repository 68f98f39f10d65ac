// Raised and lowered runs drawn in a page's content (superscripts,
// subscripts, the lowered letter of a logo) stay in their line after the
// text layout, each word with its offset from the line's baseline, a
// raised accent over a letter joining it as its mark; runs
// stacked over a letter and the next line of text do not join.

#include "layout/text/shifted_run_joiner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/model/text_frame.h"
#include "layout/text/text_element_layout.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

// One laid-out line: its words and each word's baseline offset.
struct LaidOutLine {
  std::vector<std::wstring> words;
  std::vector<float> shifts;
};

std::vector<LaidOutLine> LaidOutLines(const CLayoutPage& page) {
  std::vector<LaidOutLine> lines;
  auto add = [&](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs)
      for (const auto& line : paragraph->lines) {
        LaidOutLine out;
        for (const auto& word : line->words) {
          if (!word) continue;
          out.words.push_back(word->text);
          out.shifts.push_back(word->baselineShift);
        }
        lines.push_back(out);
      }
  };
  for (const auto& frame : page.items) {
    if (!frame) continue;
    for (const auto& band : frame->bands)
      for (const auto& column : band->columns) add(*column);
    for (const auto& column : frame->floatingLines) add(*column);
  }
  return lines;
}

struct ShiftCase {
  const char* name;
  std::string content;
  // The words of the one line expected, and the offset of each.
  std::vector<std::wstring> words;
  std::vector<float> shifts;
  std::string resources = capturetest::kHelveticaResources;
};

const char* const kTimesResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>";

TEST(ShiftedRuns, RaisedAndLoweredRunsStayInTheirLine) {
  const std::vector<ShiftCase> cases = {
      {"superscript after a word, text going on",
       "BT /F1 12 Tf 72 700 Td (E = mc) Tj ET BT /F1 8 Tf 110 705 Td (2) Tj ET "
       "BT /F1 12 Tf 118 700 Td (holds) Tj ET",
       {L"E", L"=", L"mc", L"2", L"holds"},
       {0, 0, 0, 5, 0}},
      {"subscript inside a formula",
       "BT /F1 12 Tf 72 700 Td (H) Tj ET BT /F1 8 Tf 80.7 696 Td (2) Tj ET BT /F1 12 Tf 85.2 700 Td (O) Tj ET",
       {L"H", L"2", L"O"},
       {0, -4, 0}},
      {"an ordinal's raised letters",
       "BT /F1 12 Tf 72 700 Td (the 4) Tj ET BT /F1 8 Tf 98.9 704.5 Td (th) Tj ET "
       "BT /F1 12 Tf 108 700 Td (day) Tj ET",
       {L"the", L"4", L"th", L"day"},
       {0, 0, 4.5f, 0}},
      {"a logo's lowered middle letter, kerned under its neighbours",
       "BT /F1 12 Tf 72 700 Td (T) Tj ET BT /F1 12 Tf 78.2 697.4 Td (E) Tj ET "
       "BT /F1 12 Tf 84.6 700 Td (X) Tj ET",
       {L"T", L"E", L"X"},
       {0, -2.6f, 0}},
      {"the LaTeX logo as dvipdfmx draws it: a small raised A kerned over the L and under the T",
       "BT /F1 9.963 Tf 192.415 650 Td (CJK-L) Tj /F1 6.974 Tf 23.432 2.086 TD (A) Tj /F1 9.963 Tf 3.932 -2.086 TD "
       "(T) Tj 4.446 -2.337 TD (E) Tj 4.842 2.337 TD (X;) Tj ET BT /F1 9.963 Tf 240.96 650 Td (by Cho) Tj ET",
       {L"CJK-L", L"A", L"T", L"E", L"X;", L"by", L"Cho"},
       {0, 2.086f, 0, -2.337f, 0, 0, 0},
       kTimesResources},
      // A raised spacing accent over the letter before it becomes that
      // letter's combining mark (the acute TeX draws beside the circumflex
      // of "ế"); one standing past the letter stays a raised word.
      {"an acute raised over a circumflexed e",
       "BT /F1 20 Tf 72 700 Td (Th) Tj ET BT /F1 20 Tf 95.4 700 Td (\\303) Tj ET "
       "BT /F1 20 Tf 94.3 700 Td (e) Tj ET BT /F1 20 Tf 98.2 705 Td (\\302) Tj ET "
       "BT /F1 20 Tf 115 700 Td (Thanh) Tj ET",
       {L"Th", L"e\u0302\u0301", L"Thanh"},
       {0, 0, 0}},
      {"an acute raised past the end of its word",
       "BT /F1 20 Tf 72 700 Td (The) Tj ET BT /F1 20 Tf 111 705 Td (\\302) Tj ET "
       "BT /F1 20 Tf 125 700 Td (Thanh) Tj ET",
       {L"The", L"\u00B4", L"Thanh"},
       {0, 5, 0}},
  };
  for (const ShiftCase& c : cases) {
    auto doc = capturetest::CaptureContent(c.content, {}, c.resources);
    ASSERT_TRUE(doc && doc->IsOpen()) << c.name;
    CLayoutPage* page = doc->GetLayout();
    ASSERT_NE(page, nullptr) << c.name;
    CTextElementLayout().Layout(page);
    const std::vector<LaidOutLine> lines = LaidOutLines(*page);
    ASSERT_EQ(lines.size(), 1u) << c.name << ": the run is not a line of its own";
    EXPECT_EQ(lines[0].words, c.words) << c.name;
    ASSERT_EQ(lines[0].shifts.size(), c.shifts.size()) << c.name;
    for (size_t i = 0; i < c.shifts.size(); ++i) EXPECT_NEAR(lines[0].shifts[i], c.shifts[i], 0.01f) << c.name << " " << i;
  }
}

TEST(ShiftedRuns, StackedRunsAndNeighbouringLinesStayApart) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a limit under a large letter",
       "BT /F1 20 Tf 72 700 Td (S) Tj ET BT /F1 8 Tf 73 692 Td (i=1) Tj ET"},
      {"the next line of text",
       "BT /F1 12 Tf 72 700 Td (first line) Tj ET BT /F1 12 Tf 72 686 Td (second line) Tj ET"},
      {"a small note far along the line",
       "BT /F1 12 Tf 72 700 Td (body) Tj ET BT /F1 8 Tf 300 704 Td (note) Tj ET"},
  };
  for (const auto& [name, content] : cases) {
    auto doc = capturetest::CaptureContent(content);
    ASSERT_TRUE(doc && doc->IsOpen()) << name;
    CLayoutPage* page = doc->GetLayout();
    CTextElementLayout().Layout(page);
    const std::vector<LaidOutLine> lines = LaidOutLines(*page);
    EXPECT_EQ(lines.size(), 2u) << name;
    for (const LaidOutLine& line : lines)
      for (float shift : line.shifts) EXPECT_EQ(shift, 0.0f) << name;
  }
}

// The slides of a TeX users' meeting (dvipdfmx): every LaTeX logo reads as
// one word in its line, its A raised and the E of its TeX lowered, and no
// line is left holding a lone A or E.
TEST(ShiftedRuns, LogosOfTheTexSlidesStayInTheirWords) {
  auto doc = capturetest::CapturedDocument::FromCorpus("real/tug2003-slides.pdf");
  ASSERT_TRUE(doc && doc->IsOpen());
  size_t logos = 0;
  for (int index = 0; index < doc->PageCount(); ++index) {
    CLayoutPage* page = doc->Capture(index);
    ASSERT_NE(page, nullptr) << index;
    CTextElementLayout().Layout(page);
    for (const LaidOutLine& line : LaidOutLines(*page)) {
      std::wstring text;
      for (const std::wstring& word : line.words) text += word;
      EXPECT_NE(text, L"A") << "page " << index + 1;
      EXPECT_NE(text, L"E") << "page " << index + 1;
      for (size_t i = 0; i + 4 < line.words.size(); ++i) {
        const std::wstring& l = line.words[i];
        if (l.empty() || l.back() != L'L' || line.words[i + 1] != L"A") continue;
        ++logos;
        EXPECT_GT(line.shifts[i + 1], 1.0f) << "page " << index + 1 << ": the A stands raised";
        EXPECT_EQ(line.words[i + 2], L"T") << "page " << index + 1;
        EXPECT_EQ(line.words[i + 3], L"E") << "page " << index + 1;
        EXPECT_LT(line.shifts[i + 3], -1.0f) << "page " << index + 1 << ": the E stands lowered";
        EXPECT_EQ(line.words[i + 4].substr(0, 1), L"X") << "page " << index + 1;
      }
    }
  }
  // pdftotext reads "LATEX" six times in the file.
  EXPECT_EQ(logos, 6u);
}

// The math sample of Word draws a vector arrow over "dr" and "dS" as
// copies of a combining arrow, a little above their baseline: the arrows
// stay a line of their own over the letters, and the letters keep the
// words pdftotext reads.
TEST(ShiftedRuns, StretchedArrowsStayOverTheirLetters) {
  auto doc = capturetest::CapturedDocument::FromCorpus("real/test-word-latinmodern_math.pdf");
  ASSERT_TRUE(doc && doc->IsOpen());
  CLayoutPage* page = doc->Capture(0);
  ASSERT_NE(page, nullptr);
  CTextElementLayout().Layout(page);
  const std::wstring arrow = L"\u20D7";
  size_t letters = 0, arrowLines = 0;
  for (const LaidOutLine& line : LaidOutLines(*page)) {
    bool onlyArrows = !line.words.empty();
    for (const std::wstring& word : line.words) {
      if (word == L"\U0001D451\U0001D45F" || word == L"\U0001D451\U0001D446") ++letters;
      // No word runs arrows into letters.
      if (word.size() > 2 && word.find(arrow + arrow) != std::wstring::npos) {
        EXPECT_EQ(word.find_first_not_of(arrow), std::wstring::npos);
      }
      onlyArrows = onlyArrows && word.find_first_not_of(arrow) == std::wstring::npos;
    }
    arrowLines += onlyArrows ? 1 : 0;
  }
  // pdftotext reads "dr" twice (the second in "r dr dθ") and "dS" once.
  EXPECT_EQ(letters, 3u);
  EXPECT_GE(arrowLines, 1u);
}

}  // namespace

