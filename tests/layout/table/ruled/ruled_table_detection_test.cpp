// The cell text isolation on hand-drawn pages with fixture frames: which
// text becomes floating lines, what a framing box hands over, which paths
// leave the page, and that every word survives.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/table/ruled/ruled_table_detection.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/layout/table/ruled/ruled_fixture.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using ruled_test::ColumnText;
using ruled_test::RuledPage;
using ruled_test::WordTexts;
using text_fixture::FrameBuilder;

// A frame of one raw line per (left, baseline, text); size 10 unless given.
struct LineSpec {
  float left;
  float baseline;
  const wchar_t* text;
  float size = 10.0f;
};
std::shared_ptr<CTextFrame> Frame(const std::vector<LineSpec>& lines, uint32_t direction = 0) {
  FrameBuilder builder;
  for (const LineSpec& line : lines) builder.AddLine(line.left, line.baseline, line.text, line.size);
  return builder.Build(direction);
}

// Runs the stage and checks that no word was lost or doubled.
void RunStage(RuledPage& page) {
  const std::vector<std::wstring> before = WordTexts(page.page());
  DetectRuledTables(page.page());
  EXPECT_EQ(WordTexts(page.page()), before);
}

TEST(RuledTableDetectionTest, PagesWithoutPathsOrRawLinesOrDirectionAreLeftAlone) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<LineSpec> lines;
    uint32_t direction;
  };
  const Case cases[] = {
      {"no path elements", "", {{110, 610, L"Name"}}, 0},
      {"no raw lines", "100 600 200 30 re S", {}, 0},
      {"a frame without a direction", "100 600 200 30 re S", {{110, 610, L"Name"}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuledPage page(c.content);
    CTextFrame& frame = page.AddFrame(Frame(c.lines, c.direction));
    const size_t paths = page.page().pathElements.size();
    RunStage(page);
    EXPECT_EQ(frame.rawLines.size(), c.lines.size());
    EXPECT_TRUE(frame.floatingLines.empty());
    EXPECT_EQ(page.page().pathElements.size(), paths);
    EXPECT_EQ(page.LayerPaths().size(), paths);
  }
}

TEST(RuledTableDetectionTest, ALineInAStrokedBoxTakesTheBoxAndItsPathGoes) {
  RuledPage page("q 1 0 0 RG 2 w 100 600 200 30 re S Q", "<< >>", "", {}, 7);
  ASSERT_EQ(page.page().pathElements.size(), 1u);
  const CPdfiumRect box = page.page().pathElements[0]->rect;
  CTextFrame& frame = page.AddFrame(Frame({{110, 610, L"Name field"}}));
  RunStage(page);

  EXPECT_TRUE(frame.rawLines.empty());
  ASSERT_EQ(frame.floatingLines.size(), 1u);
  const CTextColumn& line = *frame.floatingLines[0];
  EXPECT_EQ(ColumnText(line), L"Name field");
  EXPECT_EQ(line.rect, box);
  ASSERT_TRUE(line.borderColor.has_value());
  EXPECT_EQ(line.borderColor->GetRGBValue(), 0x0000FFu);
  EXPECT_FLOAT_EQ(line.borderWidth, 2.0f);
  EXPECT_EQ(line.fillAlpha, 255u);
  EXPECT_FALSE(line.fillColor.has_value());
  EXPECT_EQ(line.orderNumber, 7u);
  // Gone from the path list and the run's layers, kept by the document.
  EXPECT_TRUE(page.page().pathElements.empty());
  EXPECT_TRUE(page.LayerPaths().empty());
  EXPECT_EQ(page.DocumentPaths().size(), 1u);
}

TEST(RuledTableDetectionTest, AFilledBoxHuggingOneLineIsItsBackground) {
  // "Total" at (100, 600) spans 100..125 x 598..608; the box 0.87 of it.
  struct Case {
    const char* paint;
    bool background;
  };
  for (const Case c : {Case{"f", true}, Case{"S", false}}) {
    SCOPED_TRACE(c.paint);
    RuledPage page(std::string("0 w 0.9 g 99.5 597.5 26 11.5 re ") + c.paint);
    CTextFrame& frame = page.AddFrame(Frame({{300, 700, L"Heading"}, {100, 600, L"Total"}}));
    RunStage(page);
    EXPECT_EQ(frame.floatingLines.size(), c.background ? 0u : 1u);
    EXPECT_EQ(frame.rawLines.size(), c.background ? 2u : 1u);
    EXPECT_EQ(page.page().pathElements.size(), c.background ? 1u : 0u);
    if (c.background) {
      EXPECT_EQ(text_fixture::RawLineTexts(frame).back(), L"Total");
    }
  }
}

TEST(RuledTableDetectionTest, TextTooSmallForItsBoxOrOfSeveralBandsStaysInTheFlow) {
  struct Case {
    const char* name;
    std::vector<LineSpec> inside;
  };
  const Case cases[] = {
      // One word covering less than 1/50 of the 300 x 100 box.
      {"too small", {{200, 340, L"x"}}},
      // A heading over two columns lays out as two bands.
      {"two bands",
       {{110, 380, L"A heading across the whole box width"},
        {110, 340, L"left column one"},
        {260, 340, L"right column one"},
        {110, 328, L"left column two"},
        {260, 328, L"right column two"}}},
      // The same with a line drawn over another, which the layout sets
      // aside: it goes back too.
      {"two bands and a line set aside",
       {{110, 380, L"A heading across the whole box width"},
        {110, 340, L"left column one"},
        {260, 340, L"right column one"},
        {115, 337, L"over"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuledPage page("0 w 100 300 300 100 re S");
    std::vector<LineSpec> lines = {{100, 200, L"Below the box"}};
    lines.insert(lines.end(), c.inside.begin(), c.inside.end());
    CTextFrame& frame = page.AddFrame(Frame(lines));
    RunStage(page);
    EXPECT_TRUE(frame.floatingLines.empty());
    EXPECT_EQ(frame.rawLines.size(), lines.size());
    EXPECT_EQ(page.page().pathElements.size(), 1u);
    EXPECT_EQ(text_fixture::RawLineTexts(frame).front(), L"Below the box");
  }
}

// Three horizontal and three vertical hairlines across a 2 x 2 grid of
// 100 x 50 cells from (100, 300), drawn in this order.
const char* kGrid =
    "0 w 100 300 m 300 300 l S 100 350 m 300 350 l S 100 400 m 300 400 l S "
    "100 300 m 100 400 l S 200 300 m 200 400 l S 300 300 m 300 400 l S";

TEST(RuledTableDetectionTest, EachCellOfAFullyRuledGridGetsItsLine) {
  RuledPage page(kGrid);
  ASSERT_EQ(page.page().pathElements.size(), 6u);
  CTextFrame& frame = page.AddFrame(
      Frame({{110, 370, L"top left"}, {210, 370, L"top right"}, {110, 320, L"low left"}, {210, 320, L"low right"}}));
  RunStage(page);
  EXPECT_TRUE(frame.rawLines.empty());
  std::vector<std::pair<std::wstring, uint64_t>> lines;
  for (const auto& line : frame.floatingLines) lines.push_back({ColumnText(*line), line->orderNumber});
  std::sort(lines.begin(), lines.end());
  // The cell's largest ruling order plus one: rulings 1 to 3 run across,
  // 4 to 6 down.
  EXPECT_EQ(lines, (std::vector<std::pair<std::wstring, uint64_t>>{
                       {L"low left", 6}, {L"low right", 7}, {L"top left", 6}, {L"top right", 7}}));
  for (const auto& line : frame.floatingLines) EXPECT_FALSE(line->borderColor.has_value());
  // The rulings run past every cell: nothing is removed.
  EXPECT_EQ(page.page().pathElements.size(), 6u);
  EXPECT_EQ(page.LayerPaths().size(), 6u);
}

TEST(RuledTableDetectionTest, TextOfTwoFramesInOneBoxMakesTwoCellsAndKeepsTheBorder) {
  RuledPage page("0 w 100 300 200 100 re S", "<< >>", "", {}, 5);
  CTextFrame& first = page.AddFrame(Frame({{110, 370, L"from one frame"}}));
  CTextFrame& second = page.AddFrame(Frame({{110, 320, L"from another"}}));
  RunStage(page);
  for (CTextFrame* frame : {&first, &second}) {
    EXPECT_TRUE(frame->rawLines.empty());
    ASSERT_EQ(frame->floatingLines.size(), 1u);
    EXPECT_EQ(frame->floatingLines[0]->orderNumber, 6u);
    EXPECT_FALSE(frame->floatingLines[0]->borderColor.has_value());
  }
  EXPECT_EQ(page.page().pathElements.size(), 1u);
}

TEST(RuledTableDetectionTest, ALineInsideTwoBoxesGoesToTheSmallerOne) {
  RuledPage page("0 w 100 300 200 200 re S 150 350 100 60 re S");
  ASSERT_EQ(page.page().pathElements.size(), 2u);
  const CPdfiumRect inner = page.page().pathElements[1]->rect;
  CTextFrame& frame = page.AddFrame(Frame({{160, 370, L"inside both"}}));
  RunStage(page);
  ASSERT_EQ(frame.floatingLines.size(), 1u);
  EXPECT_EQ(frame.floatingLines[0]->rect, inner);
  ASSERT_EQ(page.page().pathElements.size(), 1u);
  EXPECT_EQ(page.page().pathElements[0]->rect.Width(), 200.0f);
}

TEST(RuledTableDetectionTest, AFilledAndAStrokedBoxOnOneFieldBecomeOneFramedLine) {
  // A form field as appearance streams draw it: a fill, then a stroke
  // half a line width inside, both in a form XObject.
  const std::string field =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 250 20] /Length 66 >>\nstream\n"
      ".8 .843 1 rg 0 0 250 20 re f .1 .1 .1 RG 1 w 0.5 0.5 249 19 re s\n\nendstream";
  RuledPage page("q 1 0 0 1 140 690 cm /Field Do Q", "<< /XObject << /Field 5 0 R >> >>", "", {field});
  ASSERT_EQ(page.page().pathElements.size(), 2u);
  CTextFrame& frame = page.AddFrame(Frame({{144, 696, L"someone@example.org"}}));
  RunStage(page);
  ASSERT_EQ(frame.floatingLines.size(), 1u);
  EXPECT_EQ(frame.floatingLines[0]->rect, CPdfiumRect::FromLRBT(140, 390, 690, 710));
  EXPECT_TRUE(page.page().pathElements.empty());
  EXPECT_TRUE(page.LayerPaths().empty());
  EXPECT_EQ(page.DocumentPaths().size(), 2u);
}

TEST(RuledTableDetectionTest, TenThousandNestedBoxesAroundOneLineHostile) {
  // Each box 0.001 inside the one before: all of them join into one double
  // frame, drawn from the outside in or from the inside out.
  for (bool outsideIn : {true, false}) {
    SCOPED_TRACE(outsideIn);
    std::string content = "0 w\n";
    for (int k = 0; k < 10000; ++k) {
      const float inset = 0.001f * static_cast<float>(outsideIn ? k : 9999 - k);
      content += std::to_string(100 + inset) + " " + std::to_string(300 + inset) + " " +
                 std::to_string(300 - 2 * inset) + " " + std::to_string(200 - 2 * inset) + " re S\n";
    }
    RuledPage page(content);
    ASSERT_EQ(page.page().pathElements.size(), 10000u);
    CTextFrame& frame = page.AddFrame(Frame({{200, 400, L"deep inside", 24}}));
    RunStage(page);
    ASSERT_EQ(frame.floatingLines.size(), 1u);
    EXPECT_EQ(frame.floatingLines[0]->rect, CPdfiumRect::FromLRBT(100, 400, 300, 500));
    EXPECT_TRUE(page.page().pathElements.empty());
    EXPECT_TRUE(page.LayerPaths().empty());
    EXPECT_EQ(page.DocumentPaths().size(), 10000u);
  }
}

}  // namespace
