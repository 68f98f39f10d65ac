// Cutting a column's lines into paragraphs by wrapping, alignment and
// spacing.

#include <gtest/gtest.h>

#include <vector>

#include "layout/text/text_element_layout.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;

// Each case lists lines by left edge, baseline and word count, has the layout cut them into
// paragraphs, and compares only how many lines each paragraph received. ParagraphSizes builds a
// fresh page and frame per call, so no case affects another. Baselines fall as the lines go down
// the page.
struct LineSpec {
  float left;
  float baseline;
  int words;  // five-letter words
};

std::wstring FiveLetterWords(int count) {
  std::wstring text;
  // The blank goes before each word but the first; the wstring around lorem is needed because two
  // character pointers cannot be added.
  for (int i = 0; i < count; ++i) text += (text.empty() ? L"" : L" ") + std::wstring(L"lorem");
  return text;
}

std::vector<size_t> ParagraphSizes(const std::vector<LineSpec>& lines) {
  FixturePage page;
  FrameBuilder builder;
  for (const LineSpec& line : lines) builder.AddLine(line.left, line.baseline, FiveLetterWords(line.words));
  auto frame = builder.Build();
  // Turns the builder's raw lines into the bands, columns and paragraphs counted below.
  DetectListNumbering(frame.get(), &page.layout);
  std::vector<size_t> sizes;
  for (const auto& band : frame->bands) {
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) sizes.push_back(paragraph->lines.size());
    }
  }
  return sizes;
}

TEST(ParagraphGrouping, WrappedLinesJoinAndBreaksStartParagraphs) {
  const struct {
    const char* name;
    std::vector<LineSpec> lines;
    // After steps of 12, a last step of 16 (676 to 660) starts a paragraph, {3, 1}, while one of
    // 15 (676 to 661) still joins, {4}.
    std::vector<size_t> sizes;
  } cases[] = {
      {"one line", {{72, 700, 10}}, {1}},
      {"wrapped lines, short last line", {{72, 700, 10}, {72, 688, 10}, {72, 676, 10}, {72, 664, 4}}, {4}},
      {"short last line, then the next paragraph",
       {{72, 700, 10}, {72, 688, 10}, {72, 676, 5}, {72, 664, 10}, {72, 652, 10}},
       {3, 2}},
      {"two short lines", {{72, 700, 4}, {72, 688, 3}}, {1, 1}},
      {"a large gap", {{72, 700, 10}, {72, 640, 10}}, {1, 1}},
      {"the pitch changes by 40 % of a line", {{72, 700, 10}, {72, 688, 10}, {72, 676, 10}, {72, 660, 10}}, {3, 1}},
      {"the pitch changes less", {{72, 700, 10}, {72, 688, 10}, {72, 676, 10}, {72, 661, 10}}, {4}},
      {"outdented first line", {{72, 700, 10}, {117, 688, 8}, {117, 676, 8}}, {1, 2}},
      {"a centred pair", {{72, 700, 10}, {99.5f, 688, 8}}, {1, 1}},
      {"a short last line, not centred", {{72, 700, 10}, {97, 688, 8}}, {2}},
      {"a ragged second line", {{72, 700, 10}, {72, 688, 6}, {72, 676, 10}}, {2, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParagraphSizes(c.lines), c.sizes) << c.name;
}

}  // namespace
