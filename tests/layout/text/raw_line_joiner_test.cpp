// Joining raw lines that the text page builder cut apart.

#include "layout/text/raw_line_joiner.h"

#include <gtest/gtest.h>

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
