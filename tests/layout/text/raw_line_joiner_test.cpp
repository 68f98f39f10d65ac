// Joining raw lines that the text page builder cut apart.

#include "layout/text/raw_line_joiner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "layout/text/text_element_layout.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FrameBuilder;
using text_fixture::RawLineTexts;

TEST(RawLineJoiner, JoinsContinuationsOnOneBaseline) {
  FrameBuilder builder;
  builder.AddLine(72.0f, 700.0f, L"first half");
  builder.AddLine(140.0f, 700.0f, L"second half");
  auto frame = builder.Build();
  JoinRawLines(frame.get(), true);
  ASSERT_EQ(RawLineTexts(*frame), (std::vector<std::wstring>{L"first half second half"}));
  const CTextLine& line = *frame->rawLines.front();
  EXPECT_EQ(line.sequenceNumbers, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(line.rect.left, 72.0f);
  EXPECT_FLOAT_EQ(line.rect.right,
                  140.0f + text_fixture::TextWidth(L"second") + 2.5f + text_fixture::TextWidth(L"half"));
}

// Words drawn one by one along a slanted baseline (the text layer of a
// scan of a tilted page), each a raw line of its own, `slope` points of
// baseline a point along the line; two lines `pitch` apart.
// The words stand a word space apart, or `gap` points where given.
std::shared_ptr<CTextFrame> SlantedLines(float slope, float pitch, const std::vector<std::wstring>& lines,
                                         float gap = text_fixture::kSpaceWidth * 10.0f) {
  FrameBuilder builder;
  float top = 700.0f;
  for (const std::wstring& line : lines) {
    float x = 72.0f;
    std::wistringstream words(line);
    for (std::wstring word; words >> word;) {
      builder.AddLine(x, top - slope * (x - 72.0f), word);
      x += text_fixture::TextWidth(word) + gap;
    }
    top -= pitch;
  }
  return builder.Build();
}

TEST(RawLineJoiner, WordsAlongASlantedBaselineMakeOneLine) {
  const std::wstring first = L"lorem ipsum dolor sit amet consetetur sadipscing elitr";
  const std::wstring second = L"sed diam nonumy eirmod tempor invidunt ut labore";
  // A slant of 2 and 4 degrees either way: the baseline parts from the
  // line's average by more than a line pitch's half over the line.
  for (const float slope : {0.035f, -0.035f, 0.07f}) {
    auto frame = SlantedLines(slope, 12.0f, {first, second});
    JoinRawLines(frame.get(), true);
    EXPECT_EQ(RawLineTexts(*frame), (std::vector<std::wstring>{first, second})) << slope;
  }
}

TEST(RawLineJoiner, ASlantIsFollowedOnlyWhenGentleAndClose) {
  const struct {
    float slope;
    float gap;
    std::vector<std::wstring> lines;
  } cases[] = {
      // Steeper than five degrees: words stepping down a stair.
      {0.12f, 2.5f, {L"one", L"two", L"three", L"four"}},
      // Two words' slant carries no further than a word's height.
      {0.03f, 30.0f, {L"one two", L"three four"}},
  };
  for (const auto& c : cases) {
    auto frame = SlantedLines(c.slope, 30.0f, {L"one two three four"}, c.gap);
    JoinRawLines(frame.get(), true);
    EXPECT_EQ(RawLineTexts(*frame), c.lines) << c.slope << " " << c.gap;
  }
}

// Helvetica's advance of lower-case letters at 10 points.
float HelveticaWidth(const std::wstring& word) {
  static constexpr int kWidths[26] = {556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,
                                      556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500};
  float width = 0.0f;
  for (wchar_t c : word) width += c >= L'a' && c <= L'z' ? kWidths[c - L'a'] / 100.0f : 5.56f;
  return width;
}

// A page's content drawing each word as a text object of its own along a
// baseline slanted by `slope` (the text layer of a scan of a tilted page),
// lines 14 points apart: upright, or reading down a page shown turned by
// 270 degrees (upright as shown).
std::string SlantedContent(const std::vector<std::wstring>& lines, float slope, bool turned) {
  std::string content;
  for (size_t l = 0; l < lines.size(); ++l) {
    float along = 0.0f;
    std::wistringstream words(lines[l]);
    for (std::wstring word; words >> word;) {
      const float cross = 14.0f * static_cast<float>(l) + slope * along;
      char matrix[96];
      if (turned) {
        snprintf(matrix, sizeof matrix, "0 -1 1 0 %.2f %.2f Tm", 500.0f - cross, 720.0f - along);
      } else {
        snprintf(matrix, sizeof matrix, "1 0 0 1 %.2f %.2f Tm", 72.0f + along, 700.0f - cross);
      }
      content += std::string("BT /F1 10 Tf ") + matrix + " (" + std::string(word.begin(), word.end()) + ") Tj ET\n";
      along += HelveticaWidth(word) + 2.78f;
    }
  }
  return content;
}

// The words of every laid-out line of the page, joined by blanks.
std::vector<std::wstring> LaidOutLines(const CLayoutPage& page) {
  std::vector<std::wstring> texts;
  auto add = [&texts](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs)
      for (const auto& line : paragraph->lines) {
        std::wstring text;
        for (const auto& word : line->words) text += (text.empty() ? L"" : L" ") + word->text;
        texts.push_back(text);
      }
  };
  for (const auto& frame : page.items) {
    if (!frame) continue;
    for (const auto& band : frame->bands)
      for (const auto& column : band->columns) add(*column);
    for (const auto& column : frame->floatingLines) add(*column);
  }
  return texts;
}

TEST(RawLineJoiner, APageDrawnWordByWordAlongASlantKeepsItsLines) {
  const std::vector<std::wstring> lines = {L"lorem ipsum dolor sit amet consetetur sadipscing elitr sed diam",
                                           L"nonumy eirmod tempor invidunt ut labore et dolore magna aliquyam",
                                           L"erat sed diam voluptua at vero eos et accusam et justo duo"};
  for (const bool turned : {false, true}) {
    // Two degrees: the last words lie more than half a line below the first.
    auto doc = capturetest::CaptureContent(SlantedContent(lines, 0.035f, turned), {}, capturetest::kHelveticaResources,
                                           {}, turned ? "/Rotate 270" : "");
    ASSERT_TRUE(doc && doc->IsOpen());
    CLayoutPage* page = doc->GetLayout();
    CTextElementLayout().Layout(page);
    EXPECT_EQ(LaidOutLines(*page), lines) << (turned ? "turned" : "upright");
  }
}

TEST(RawLineJoiner, ALineBetweenKeepsThemApart) {
  FrameBuilder builder;
  builder.AddLine(72.0f, 700.0f, L"left");
  builder.AddLine(300.0f, 700.0f, L"right");
  builder.AddLine(150.0f, 700.0f, L"between");  // drawn later, standing in the gap
  auto frame = builder.Build();
  frame->rect.right = 612.0f;  // the gap is under half the frame's width
  JoinRawLines(frame.get(), true);
  EXPECT_EQ(RawLineTexts(*frame), (std::vector<std::wstring>{L"left", L"right", L"between"}));
}

TEST(RawLineJoiner, BaselineAndHeightTolerances) {
  const struct {
    float secondBaseline;
    float secondSize;
    bool strict;
    size_t lines;
  } cases[] = {
      {697.0f, 10.0f, false, 1},  // 0.3 of the first-word height apart: loose joins
      {697.0f, 10.0f, true, 2},   // strict does not
      {699.0f, 10.0f, true, 1},
      {700.0f, 5.5f, false, 2},  // less than 0.6 of the other's height
  };
  for (const auto& c : cases) {
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, L"one");
    CTextLine* second = builder.AddLine(100.0f, c.secondBaseline, L"two", c.secondSize);
    // The same style even at another size.
    for (auto& word : second->words) word->fontSize = 10.0f;
    auto frame = builder.Build();
    JoinRawLines(frame.get(), c.strict);
    EXPECT_EQ(frame->rawLines.size(), c.lines) << c.secondBaseline << " " << c.secondSize << " " << c.strict;
  }
}

TEST(RawLineJoiner, OtherStylesOrOrdersNeverJoin) {
  FrameBuilder builder;
  builder.AddLine(72.0f, 700.0f, L"one");
  builder.AddLine(100.0f, 700.0f, L"bold", 10.0f, L"Helvetica-Bold");
  builder.AddLine(60.0f, 700.0f, L"left");  // starts left of the line before
  auto frame = builder.Build();
  JoinRawLines(frame.get(), false);
  EXPECT_EQ(frame->rawLines.size(), 3u);
}

TEST(RawLineJoiner, SortsByDrawingOrderEvenWithoutJoins) {
  FrameBuilder builder;
  builder.SkipNumbers(10);
  builder.AddLine(72.0f, 600.0f, L"third");
  auto frame = builder.Build();
  FrameBuilder early;
  early.AddLine(72.0f, 700.0f, L"first");
  early.SkipNumbers(3);
  early.AddLine(72.0f, 650.0f, L"second");
  auto earlyFrame = early.Build();
  frame->rawLines.splice(frame->rawLines.end(), earlyFrame->rawLines);
  // A line without numbers goes last.
  frame->rawLines.push_front(std::make_unique<CTextLine>());
  frame->rawLines.front()->words.push_back(text_fixture::MakeWord(L"unnumbered", 72.0f, 500.0f));
  std::swap(frame->rawLines.front(), *std::next(frame->rawLines.begin()));
  JoinRawLines(frame.get(), true);
  EXPECT_EQ(RawLineTexts(*frame), (std::vector<std::wstring>{L"first", L"second", L"third", L"unnumbered"}));
}

}  // namespace
