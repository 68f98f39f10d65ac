// Laying a frame out: raw lines rejoined, cut into bands, columns and
// paragraphs in reading order, set-aside lines, alignment codes and the
// main frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/model/text_band.h"
#include "layout/text/frame_layout_analysis.h"
#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"
#include "layout/text/layout_paragraph.h"
#include "layout/text/list_label_patterns.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_item_builders.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;
using text_fixture::ParagraphTexts;

// Space-separated words of five letters, distinct across the test.
std::wstring Words(int count) {
  static int next = 0;
  std::wstring text;
  for (int i = 0; i < count; ++i, ++next) {
    if (!text.empty()) text += L' ';
    int n = next;
    std::wstring word(5, L'k');
    for (int k = 4; k >= 1; --k, n /= 20) word[k] = static_cast<wchar_t>(L'k' + n % 20);
    text += word;
  }
  return text;
}

// The shape of a laid-out frame: paragraphs per column per band.
std::vector<std::vector<size_t>> Shape(const CTextFrame& frame) {
  std::vector<std::vector<size_t>> shape;
  for (const auto& band : frame.bands) {
    shape.emplace_back();
    for (const auto& column : band->columns) shape.back().push_back(column->paragraphs.size());
  }
  return shape;
}

std::vector<TextAlignment> Alignments(const CTextFrame& frame) {
  std::vector<TextAlignment> codes;
  for (const auto& band : frame.bands) {
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) codes.push_back(paragraph->GetAlignment());
    }
  }
  return codes;
}

// A paragraph of `full` lines of ten words and a last line of four, from
// the top at `baseline`, lines 12 pt apart; returns the next baseline.
float AddParagraph(FrameBuilder* builder, float left, float baseline, int full) {
  for (int i = 0; i < full; ++i, baseline -= 12.0f) builder->AddLine(left, baseline, Words(10));
  builder->AddLine(left, baseline, Words(4));
  return baseline - 12.0f;
}

TEST(FrameLayout, OneColumnOfFourParagraphs) {
  FixturePage page;
  FrameBuilder builder;
  float baseline = 700.0f;
  for (int p = 0; p < 4; ++p) baseline = AddParagraph(&builder, 72.0f, baseline, 3);
  auto frame = builder.Build();
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  EXPECT_TRUE(frame->rawLines.empty());
  EXPECT_EQ(Shape(*frame), (std::vector<std::vector<size_t>>{{4}}));
  // Left edges aligned, right edges aligned but for the short last line.
  EXPECT_EQ(Alignments(*frame), std::vector<TextAlignment>(4, TextAlignment::kJustified));
  for (const auto& paragraph : frame->bands[0]->columns.front()->paragraphs) EXPECT_EQ(paragraph->lines.size(), 4u);
  // Rectangles and order numbers come up from the words.
  const CTextColumn& column = *frame->bands[0]->columns.front();
  EXPECT_FLOAT_EQ(frame->rect.left, 72.0f);
  EXPECT_FLOAT_EQ(frame->rect.top, 708.0f);
  EXPECT_EQ(column.paragraphs.back()->orderNumber, frame->orderNumber);
  EXPECT_EQ(frame->orderNumber, 4u * 34u);
}

TEST(FrameLayout, HeadingAboveTwoColumns) {
  FixturePage page;
  FrameBuilder builder;
  builder.AddLine(180.0f, 720.0f, Words(6));  // across the gap between the columns
  // Two columns whose lines come row by row, left then right.
  for (int row = 0; row < 4; ++row) {
    const float baseline = 690.0f - 12.0f * static_cast<float>(row);
    builder.AddLine(72.0f, baseline, row == 3 ? Words(3) : Words(8));
    builder.AddLine(320.0f, baseline, row == 3 ? Words(3) : Words(8));
  }
  auto frame = builder.Build();
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  ASSERT_EQ(frame->bands.size(), 2u);
  EXPECT_EQ(frame->bands[0]->columns.size(), 1u);
  ASSERT_EQ(frame->bands[1]->columns.size(), 2u);
  // Reading order: the left column's lines before the right column's.
  const CTextColumn& left = *frame->bands[1]->columns.front();
  EXPECT_FLOAT_EQ(left.rect.left, 72.0f);
  EXPECT_LT(left.rect.right, 320.0f);
  EXPECT_EQ(left.paragraphs.front()->lines.front()->words.front()->rect.left, 72.0f);
}

// A centred title over a row that starts two columns, a short heading at
// the left and a line at the right: the title runs across most of the
// row's gutter, so it is no column of that row but a band of its own, and
// the heading starts the left column below it.
TEST(FrameLayout, TitleAcrossAGutterStaysAboveTheColumns) {
  FixturePage page;
  FrameBuilder builder;
  builder.AddLine(166.0f, 740.0f, L"Layout Reconstruction of Pages");
  builder.AddLine(72.0f, 700.0f, L"Abstract");
  builder.AddLine(362.0f, 700.0f, L"Method Precision Recall");
  for (int row = 1; row < 5; ++row) {
    const float baseline = 700.0f - 12.0f * static_cast<float>(row);
    builder.AddLine(72.0f, baseline, Words(8));
    builder.AddLine(320.0f, baseline, Words(8));
  }
  auto frame = builder.Build();
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  ASSERT_GE(frame->bands.size(), 2u);
  ASSERT_EQ(frame->bands[0]->columns.size(), 1u);
  EXPECT_EQ(ParagraphTexts(*frame).front(), L"Layout Reconstruction of Pages");
  const CTextBand& body = *frame->bands.back();
  ASSERT_EQ(body.columns.size(), 2u);
  EXPECT_EQ(body.columns.front()->paragraphs.front()->lines.front()->words.front()->text, L"Abstract");
}

// A band inside the left column of two: pieces of a displayed formula (a
// sum with its limits over and under it, beside the formula's line) join
// the column they stand in, so that the column's text below them reads
// before the right column; the cells of a table row, which start on one
// baseline, keep their columns.
TEST(FrameLayout, AFormulaInsideAColumnStaysInIt) {
  for (const bool formula : {true, false}) {
    SCOPED_TRACE(formula);
    FixturePage page;
    FrameBuilder builder;
    for (int row = 0; row < 4; ++row) {
      const float baseline = 700.0f - 12.0f * static_cast<float>(row);
      builder.AddLine(72.0f, baseline, Words(8));
      builder.AddLine(320.0f, baseline, Words(8));
    }
    const std::wstring right = Words(8);
    builder.AddLine(320.0f, 652.0f, right);
    if (formula) {
      builder.AddLine(110.0f, 620.0f, L"E =");
      builder.AddLine(140.0f, 631.0f, L"n", 7.0f);
      builder.AddLine(136.0f, 617.0f, L"S", 14.0f);
      builder.AddLine(137.0f, 609.0f, L"i=1", 7.0f);
      builder.AddLine(170.0f, 620.0f, L"f(x) dx.");
    } else {
      builder.AddLine(110.0f, 620.0f, L"left");
      builder.AddLine(160.0f, 620.0f, L"centre");
      builder.AddLine(230.0f, 620.0f, L"right");
    }
    const std::wstring after = Words(6);
    builder.AddLine(72.0f, 590.0f, after);
    builder.AddLine(72.0f, 578.0f, Words(8));
    auto frame = builder.Build();
    ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
    const std::vector<std::wstring> texts = ParagraphTexts(*frame);
    // The paragraph that holds a line's text.
    const auto at = [&](const std::wstring& line) {
      const auto found =
          std::find_if(texts.begin(), texts.end(), [&](const std::wstring& t) { return t.find(line) != t.npos; });
      EXPECT_NE(found, texts.end()) << "no paragraph holds " << testing::PrintToString(line);
      return found - texts.begin();
    };
    if (formula) {
      // One band of two columns: the text after the formula before the
      // right column's last line.
      ASSERT_EQ(frame->bands.size(), 1u);
      EXPECT_EQ(frame->bands[0]->columns.size(), 2u);
      EXPECT_LT(at(after), at(right));
    } else {
      EXPECT_EQ(frame->bands.size(), 3u);
      EXPECT_GT(at(after), at(right));
    }
  }
}

// A line of the left column of two drawn in pieces (broken where an index
// was set below the baseline, the right column's line drawn between
// them): the pieces, a word space apart on one baseline, are one line of
// the left column, not narrow columns of their own.
TEST(FrameLayout, PiecesOfALineSideBySideStayOneLine) {
  FixturePage page;
  FrameBuilder builder;
  std::vector<std::wstring> right;
  for (int row = 0; row < 4; ++row) {
    const float baseline = 700.0f - 12.0f * static_cast<float>(row);
    right.push_back(Words(8));
    if (row != 1) {
      builder.AddLine(72.0f, baseline, Words(8));
      builder.AddLine(320.0f, baseline, right.back());
      continue;
    }
    const std::wstring pieces[] = {L"v3", L"= add v1", L", v2", L", it has already a register"};
    float x = 72.0f;
    for (const std::wstring& piece : pieces) {
      x = builder.AddLine(x, baseline, piece)->rect.right + 3.0f;
      builder.SkipNumbers(2);
    }
    builder.AddLine(320.0f, baseline, right.back());
  }
  auto frame = builder.Build();
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  const std::vector<std::wstring> texts = ParagraphTexts(*frame);
  ASSERT_EQ(frame->bands.size(), 1u);
  ASSERT_EQ(frame->bands[0]->columns.size(), 2u);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(L"v3 = add v1 , v2 , it has already a register"), std::wstring::npos)
      << testing::PrintToString(texts[0]);
  EXPECT_EQ(texts[1].find(right[0]), 0u);
}

TEST(FrameLayout, LabelLinesJoinTheTextTheyLabel) {
  const struct {
    const wchar_t* label;
    size_t columns;  // one when joined, two side by side when not
  } cases[] = {
      {L"1.", 1},       {L"1.2", 1}, {L"1.2.", 2}, {L"(3)", 1},    {L"\u30103\u3011", 1},
      {L"\uFF083)", 1}, {L"0)", 2},  {L"(01)", 2}, {L"\u2022", 1}, {L"0.1", 1},
  };
  for (const auto& c : cases) {
    FixturePage page;
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, c.label);
    builder.AddLine(100.0f, 700.0f, L"Introduction");
    auto frame = builder.Build();
    DetectListNumbering(frame.get(), &page.layout);
    ASSERT_EQ(frame->bands.size(), 1u) << c.label;
    EXPECT_EQ(frame->bands[0]->columns.size(), c.columns) << c.label;
    if (c.columns == 1) {
      const CTextLine& line = *frame->bands[0]->columns.front()->paragraphs.front()->lines.front();
      EXPECT_EQ(line.words.size(), 2u);
      // The label's own sequence numbers stay.
      EXPECT_EQ(line.sequenceNumbers, (std::vector<int32_t>{1}));
    }
  }
}

TEST(FrameLayout, LabelNeedsTheNextPieceToContinueIt) {
  FixturePage page;
  FrameBuilder builder;
  builder.AddLine(72.0f, 700.0f, L"1.");
  builder.SkipNumbers(5);  // the text was begun elsewhere
  builder.AddLine(100.0f, 700.0f, L"Introduction");
  auto frame = builder.Build();
  DetectListNumbering(frame.get(), &page.layout);
  ASSERT_EQ(frame->bands.size(), 1u);
  EXPECT_EQ(frame->bands[0]->columns.size(), 2u);
}

TEST(FrameLayout, LabelPatterns) {
  const struct {
    const wchar_t* text;
    bool label;
  } cases[] = {
      {L"1.", true},   {L"10)", true},    {L"3\u3001", true},      {L"7\uFF0E", true}, {L"2\uFF09", true},
      {L"0.", false},  {L"01.", false},   {L"1", false},           {L"1.a", false},    {L"(3)", true},
      {L"[10]", true}, {L"(0)", true},    {L"(01)", false},        {L"(100)", false},  {L"()", false},
      {L"(3", false},  {L"\u2022", true}, {L"\u2022\u2022", true}, {L"...", true},     {L".\u2022", false},
      {L"1.2", true},  {L"3.1.4", true},  {L"1.0", true},          {L"1.01", false},   {L"1.2.", false},
      {L"", false},    {L".1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsListLabelText(c.text), c.label) << c.text;
  // Linear in the text, without recursion.
  EXPECT_TRUE(IsListLabelText(std::wstring(200000, L'.')));
  EXPECT_FALSE(IsListLabelText(std::wstring(200000, L'.') + L"x"));
  EXPECT_FALSE(IsListLabelText(L"(" + std::wstring(200000, L'9')));
}

TEST(FrameLayout, DotLeadersKeepTheirEntriesApart) {
  FixturePage page;
  FrameBuilder builder;
  // Two entries, each drawn in three pieces; their lines would otherwise
  // join as one wrapped paragraph.
  for (int entry = 0; entry < 2; ++entry) {
    const float baseline = 700.0f - 12.0f * static_cast<float>(entry);
    builder.AddLine(72.0f, baseline, L"Chapter one about things");
    builder.AddLine(200.0f, baseline, L".........................");
    builder.AddLine(330.0f, baseline, L"5");
  }
  auto frame = builder.Build();
  DetectListNumbering(frame.get(), &page.layout);
  EXPECT_EQ(ParagraphTexts(*frame),
            (std::vector<std::wstring>{L"Chapter one about things ......................... 5",
                                       L"Chapter one about things ......................... 5"}));
}

TEST(FrameLayout, FarBandsAreKeptApartBySeparators) {
  for (float distance : {50.0f, 200.0f}) {
    FixturePage page;
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, L"first band");
    builder.AddLine(72.0f, 700.0f - distance, L"second band");
    auto frame = builder.Build();
    DetectListNumbering(frame.get(), &page.layout);
    EXPECT_EQ(frame->bands.size(), distance > 80.0f ? 2u : 1u) << distance;
    EXPECT_EQ(ParagraphTexts(*frame), (std::vector<std::wstring>{L"first band", L"second band"}));
  }
}

TEST(FrameLayout, OverlappingLinesMergeOrMoveAside) {
  const struct {
    float offset;  // how far below the wide line the narrow one stands
    float left;    // where the narrow line starts
    bool merged;
  } cases[] = {
      // Tops within a fifth of the height: one line drawn in pieces, the
      // narrow piece in the room left before "words".
      {2.0f, 175.0f, true},
      {3.0f, 175.0f, false},
      // Drawn over "several" (a brace over letters, two texts printed over
      // each other): not one line whatever the offset.
      {2.0f, 150.0f, false},
      {0.0f, 150.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.left);
    FixturePage page;
    FrameBuilder builder;
    CTextLine* wide = builder.AddLine(72.0f, 700.0f, L"a wide line of several words");
    // "words" moved 40 to the right: [214.5, 239.5].
    CTextWord& last = *wide->words.back();
    last.rect = CPdfiumRect::FromLRBT(last.rect.left + 40.0f, last.rect.right + 40.0f, last.rect.bottom, last.rect.top);
    for (float& x : last.charStarts) x += 40.0f;
    for (float& x : last.charEnds) x += 40.0f;
    text_fixture::UpdateLineRect(wide);
    builder.AddLine(c.left, 700.0f - c.offset, L"narrow");
    auto frame = builder.Build();
    DetectListNumbering(frame.get(), &page.layout);
    if (c.merged) {
      EXPECT_TRUE(frame->floatingLines.empty());
      EXPECT_EQ(ParagraphTexts(*frame), (std::vector<std::wstring>{L"a wide line of several narrow words"}));
    } else {
      ASSERT_EQ(frame->floatingLines.size(), 1u);
      EXPECT_EQ(frame->floatingLines[0]->paragraphs.front()->lines.front()->words.front()->text, L"narrow");
      EXPECT_EQ(ParagraphTexts(*frame), (std::vector<std::wstring>{L"a wide line of several words"}));
      // The frame's box holds the floating line too.
      EXPECT_FLOAT_EQ(frame->rect.bottom, 700.0f - c.offset - 2.0f);
    }
  }
}

// Overlapping pieces drawn together stay one line: text drawn twice a
// little apart (simulated bold: the copy is then dropped as an overlapping
// duplicate) and a long arrow of an arrow and a minus overlapping it by
// half its width.
TEST(FrameLayout, PiecesDrawnTogetherStayOneLine) {
  const struct {
    const wchar_t* first;
    const wchar_t* second;
    float left;
    float baseline;
    const wchar_t* text;
  } cases[] = {
      {L"bold heading", L"bold heading", 73.5f, 699.0f, L"bold heading"},
      {L"\u2190", L"\u2212", 74.5f, 700.0f, L"\u2190 \u2212"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left);
    FixturePage page;
    FrameBuilder builder;
    builder.AddLine(72.0f, 700.0f, c.first);
    builder.AddLine(c.left, c.baseline, c.second);
    auto frame = builder.Build();
    DetectListNumbering(frame.get(), &page.layout);
    EXPECT_TRUE(frame->floatingLines.empty());
    EXPECT_EQ(ParagraphTexts(*frame), (std::vector<std::wstring>{c.text}));
  }
}

// A paragraph node of lines whose rectangles are given in layout space;
// each line has one leaf of `chars` characters 5 units wide each.
std::unique_ptr<CTextParagraph> AlignParagraph(const std::vector<std::pair<float, float>>& edges) {
  CLayoutParagraph node;
  float y = 0.0f;
  for (const auto& [left, right] : edges) {
    auto line = std::make_shared<CLayoutLine>();
    auto word = text_fixture::MakeWord(L"aaaaaaaa", left, 100.0f);  // 8 characters, 40 wide: cw 5
    auto leaf = std::make_shared<CLayoutLeaf>(std::move(word), CPdfiumMatrix());
    leaf->rect = CPdfiumRect::FromLRBT(left, right, y, y + 10.0f);
    line->children.push_back(leaf);
    line->UpdateBounds();
    node.children.push_back(line);
    y += 12.0f;
  }
  node.UpdateBounds();
  return BuildTextParagraph(&node);
}

TEST(FrameLayout, AlignmentCodes) {
  const struct {
    std::vector<std::pair<float, float>> lines;
    TextAlignment code;
  } cases[] = {
      {{{0, 300}, {1, 301}, {0, 299}}, TextAlignment::kJustified},
      {{{0, 300}, {1, 301}}, TextAlignment::kLeft},                  // two lines are never justified
      {{{0, 300}, {0, 300}, {0, 120}}, TextAlignment::kJustified},   // a shorter last line
      {{{20, 300}, {0, 300}, {0, 300}}, TextAlignment::kJustified},  // an indented first line
      {{{20, 300}, {0, 250}, {0, 280}}, TextAlignment::kLeft},       // indented, ragged right
      {{{100, 300}, {50, 300}, {150, 300}}, TextAlignment::kRight},
      {{{100, 200}, {50, 250}, {75, 225}}, TextAlignment::kCentred},
      {{{100, 200}, {50, 250}, {0, 225}}, TextAlignment::kLeft},
      {{{0, 300}}, TextAlignment::kLeft},  // one line: compared with itself
  };
  for (const auto& c : cases) {
    auto paragraph = AlignParagraph(c.lines);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->GetAlignment(), c.code) << c.lines.size() << " lines from " << c.lines[0].first;
  }
  // A code already set is kept.
  CLayoutParagraph node;
  node.alignment = 3;
  node.children.push_back(std::make_shared<CLayoutLine>());
  EXPECT_EQ(BuildTextParagraph(&node)->GetAlignment(), TextAlignment::kCentred);
}

TEST(FrameLayout, FramesWithoutWordsOrAreaEndEmpty) {
  FixturePage page;
  auto frame = std::make_shared<CTextFrame>();
  frame->rawLines.push_back(std::make_unique<CTextLine>());
  frame->rect = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  EXPECT_TRUE(frame->bands.empty());
  EXPECT_TRUE(frame->floatingLines.empty());
  EXPECT_EQ(frame->rect, CPdfiumRect());

  FrameBuilder builder;
  for (CTextLine* line = builder.AddLine(72.0f, 700.0f, L"zero width words"); line; line = nullptr) {
    for (auto& word : line->words) word->rect.right = word->rect.left;
  }
  auto flat = builder.Build();
  DetectListNumbering(flat.get(), &page.layout);
  EXPECT_TRUE(flat->bands.empty());
  EXPECT_EQ(flat->rect, CPdfiumRect());
  EXPECT_FALSE(DetectListNumbering(nullptr, &page.layout));
  EXPECT_FALSE(DetectListNumbering(flat.get(), nullptr));
}

TEST(FrameLayout, FramesWithoutDirectionKeepRawLines) {
  auto makeFrame = [] {
    FrameBuilder builder;
    // Right column drawn first.
    builder.AddLine(320.0f, 700.0f, L"right one");
    builder.AddLine(320.0f, 688.0f, L"right two");
    builder.AddLine(72.0f, 700.0f, L"left one");
    builder.AddLine(72.0f, 688.0f, L"left two");
    return builder.Build(CTextFrame::kNoDirection);
  };
  FixturePage page;
  // The analysis alone: columns left to right, in a space whose y grows
  // upwards (no rotation into an upright frame), so bottom lines first.
  auto analysed = makeFrame();
  ASSERT_TRUE(ReorderFrameLines(analysed.get(), &page.layout));
  EXPECT_EQ(text_fixture::RawLineTexts(*analysed),
            (std::vector<std::wstring>{L"left two", L"left one", L"right two", L"right one"}));
  EXPECT_EQ(analysed->rawLines.front()->orderNumber, 8u);
  EXPECT_EQ(analysed->rawLines.front()->rect.left, 72.0f);

  // The stage joins raw lines again afterwards, which puts them back in
  // drawing order; no bands, no main frame.
  auto frame = makeFrame();
  page.layout.items.push_back(frame);
  CTextElementLayout().Layout(&page.layout);
  EXPECT_TRUE(frame->bands.empty());
  EXPECT_FALSE(frame->mainFrame);
  EXPECT_EQ(text_fixture::RawLineTexts(*frame),
            (std::vector<std::wstring>{L"right one", L"right two", L"left one", L"left two"}));
}

TEST(FrameLayout, MainFrameIsTheLargestUprightOne) {
  struct FrameCase {
    uint32_t direction;
    bool vertical;
    int lines;
  };
  const struct {
    std::string pageEntries;
    std::vector<FrameCase> frames;
    int main;  // index of the main frame, -1 for none
  } cases[] = {
      {"", {{0, false, 2}, {0, false, 3}}, 1},
      {"", {{0, false, 2}, {0, false, 2}}, 0},  // equal areas: the first
      {"", {{1, false, 5}, {0, false, 2}}, 1},  // turned 90 on an upright page
      {"", {{0, true, 5}, {0, false, 2}}, 0},   // vertical text of direction 0 is upright
      {"/Rotate 90", {{1, false, 2}, {0, false, 5}}, 0},
      {"", {{4, false, 5}}, -1},
  };
  for (const auto& c : cases) {
    FixturePage page(c.pageEntries);
    std::vector<std::shared_ptr<CTextFrame>> frames;
    for (const FrameCase& f : c.frames) {
      FrameBuilder builder;
      for (int i = 0; i < f.lines; ++i) builder.AddLine(72.0f, 700.0f - 12.0f * static_cast<float>(i), Words(2));
      frames.push_back(builder.Build(f.direction));
      frames.back()->vertical = f.vertical;
      page.layout.items.push_back(frames.back());
    }
    EXPECT_TRUE(CTextElementLayout().Layout(&page.layout));
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i]->mainFrame, static_cast<int>(i) == c.main) << c.pageEntries << " frame " << i;
    }
  }
}

// A small line set over a wider one (a script piece of a formula) goes
// aside as a floating line; its paragraph takes its words' order number,
// so that readers place it among the frame's paragraphs, not before them.
TEST(FrameLayout, FloatingLinesTakeTheirWordsOrder) {
  FixturePage page;
  FrameBuilder builder;
  builder.AddLine(100.0f, 700.0f, L"first line above");
  builder.AddLine(100.0f, 680.0f, L"a longer line of words");
  builder.AddLine(112.0f, 684.0f, L"sup", 7.0f);
  builder.AddLine(100.0f, 660.0f, L"last line below");
  auto frame = builder.Build();
  ASSERT_TRUE(DetectListNumbering(frame.get(), &page.layout));
  ASSERT_EQ(frame->floatingLines.size(), 1u);
  const CTextColumn& aside = *frame->floatingLines.front();
  ASSERT_EQ(aside.paragraphs.size(), 1u);
  const CTextParagraph& paragraph = *aside.paragraphs.front();
  EXPECT_EQ(paragraph.lines.front()->words.front()->text, L"sup");
  EXPECT_EQ(paragraph.orderNumber, paragraph.lines.front()->words.front()->orderNumber);
  EXPECT_EQ(aside.orderNumber, paragraph.orderNumber);
  EXPECT_GT(paragraph.orderNumber, 0u);
}

}  // namespace
