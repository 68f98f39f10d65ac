// Text lines: stand-alone lines placed with their decoration and their
// words' paragraphs; the main frame's paragraphs as line boxes over the
// area their neighbours leave, cut at wide gaps for presentations; and the
// text frame whose paragraphs follow each other.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/export/box_builders.h"
#include "layout/export/export_item_collector.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/paragraph_export_job.h"
#include "layout/export/text_frame_export_job.h"
#include "layout/export/text_line_export_job.h"
#include "layout/export/text_targets.h"
#include "layout/model/text_column.h"
#include "tests/layout/export/text_export_support.h"

namespace {

using export_test::DeviceBox;
using export_test::ExportSetup;
using export_test::MakeWord;
using export_test::TestPage;

using Words = std::vector<std::unique_ptr<CTextWord>>;

// A line box of one-word blocks at the device boxes (a column of the
// frame kept alive by the caller).
struct LineFixture {
  CTextFrame frame;
  std::unique_ptr<CTextColumn> column;
  std::shared_ptr<CLineBox> box;
  LineFixture(TestPage& page, const std::vector<DeviceBox>& words, bool decorated = false) {
    column = std::make_unique<CTextColumn>();
    for (const DeviceBox& w : words) {
      Words one;
      one.push_back(MakeWord(page, L"word", w));
      std::vector<std::unique_ptr<CTextLine>> lines;
      lines.push_back(export_test::MakeLine(std::move(one)));
      column->paragraphs.push_back(export_test::MakeBlock(std::move(lines)));
    }
    if (decorated) {
      column->fillColor = export_test::Rgb(1, 1, 0);
      column->borderWidth = 1.0f;
      column->borderColor = export_test::Rgb(0, 0, 0);
    }
    box = BuildLineBox(*column, &frame, &page.Page(), decorated);
  }
};

std::string BoundsOfLine(const export_test::CallLog& log) {
  return log.Find("SetBounds", "ITextLineTarget").front().Text();
}

TEST(TextLines, StandAloneLinesReachFivePointsFurtherUnlessDecorated) {
  for (bool decorated : {false, true}) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    LineFixture line(page, {{100, 100, 150, 112}}, decorated);
    setup.exporter->ExportTextLine(*line.box, 0, 0, nullptr);
    const int32_t right = decorated ? 3000 : 3100;
    EXPECT_EQ(BoundsOfLine(*setup.log), "SetBounds([2000,2000," + std::to_string(right) + ",2240])");
    EXPECT_EQ(setup.log->Find("SetFillColor", "ITextLineTarget").size(), decorated ? 1u : 0u);
    EXPECT_EQ(setup.log->Find("SetRuleWidth", "ITextLineTarget").size(), decorated ? 1u : 0u);
  }
}

TEST(TextLines, PagesLinesMoveByTheirAllowances) {
  TestPage page;
  ExportSetup setup(kLayoutTargetPages, page.Page());
  LineFixture line(page, {{100, 100, 150, 112}});
  setup.exporter->ExportTextLine(*line.box, 0, 0, nullptr);
  // Line end: half the 12-point size; flow start: a one-line word in a
  // one-word line allows nothing.
  EXPECT_EQ(BoundsOfLine(*setup.log), "SetBounds([10000,10000,15600,11200])");
}

TEST(TextLines, FirstWordFarBelowTheLineGetsASpacerOnPresentationsOnly) {
  for (uint32_t kind : {kLayoutTargetPptx, kLayoutTargetDocx}) {
    TestPage page;
    ExportSetup setup(kind, page.Page());
    LineFixture line(page, {{100, 120, 150, 132}});
    // The line's upper edge 20 points above its first word.
    line.box->deviceRect.bottom = 100;
    setup.exporter->ExportTextLine(*line.box, 0, 0, nullptr);
    const auto spacings = setup.log->Find("SetFrameLineSpacing");
    if (kind == kLayoutTargetPptx) {
      ASSERT_FALSE(spacings.empty());
      EXPECT_EQ(spacings.front().Text(), "SetFrameLineSpacing(2000)");
    } else {
      for (const auto& call : spacings) EXPECT_NE(call.Text(), "SetFrameLineSpacing(400)");
    }
  }
}

// The paragraph job of a frame paragraph target over an area.
struct ParagraphFixture {
  std::shared_ptr<CTextFrameExportJob> frameJob;
  CParagraphExportJob job;
  ParagraphFixture(ExportSetup& setup, const LayoutRect& area) {
    frameJob = std::make_shared<CTextFrameExportJob>(setup.exporter->GetPageBuilder()->AddTextFrame());
    job.target = frameJob->target->NewParagraph();
    job.startX = area.x1;
    job.startY = area.y1;
    job.limitX = area.x2;
    job.limitY = area.y2;
    setup.log->Clear();
  }
};

std::vector<std::string> ExtentCalls(const export_test::CallLog& log) {
  return log.Texts({"SetLineExtent", "SetTrailingSpace"});
}

// A paragraph box holds lines side by side (the columns of a band), each
// a stack of word blocks.
TEST(TextLines, ParagraphLinesTakeTheirAreaFromTheirNeighbours) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  ParagraphFixture fixture(setup, {1000, 1000, 11000, 15000});
  CTextFrame frame;
  auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
  std::vector<std::unique_ptr<LineFixture>> lines;
  for (const DeviceBox& box :
       {DeviceBox{100, 100, 200, 112}, DeviceBox{220, 100, 320, 112}, DeviceBox{340, 100, 440, 112}}) {
    lines.push_back(std::make_unique<LineFixture>(page, std::vector<DeviceBox>{box}));
    paragraph->AddChild(lines.back()->box);
  }
  ASSERT_TRUE(ExportTextRuns(setup.exporter->GetContext(), fixture.job, *paragraph));
  // Line 1 (at the paragraph's start): from the job's start x (1000) to
  // the next line's start (4400); its own end at 4000 leaves 400, all of
  // which but 3 points (60) widens it. Line 2 starts its area itself. The last line
  // has a fixed area up to the job's limit: its own width, no trailing
  // space.
  EXPECT_EQ(ExtentCalls(*setup.log),
            (std::vector<std::string>{"SetLineExtent(3340)", "SetTrailingSpace(60)", "SetLineExtent(2340)",
                                      "SetTrailingSpace(60)", "SetLineExtent(4200)"}));
}

// A band's columns start 4 points below the paragraph job's top. In a
// Word 97 band of several columns the first column writes that lead as a
// spacer paragraph and the further ones as space before; a lone column and
// a docx band keep it as space before.
TEST(TextLines, TheFirstOfSeveralWord97ColumnsWritesItsLeadAsASpacer) {
  struct Case {
    uint32_t kind;
    int columns;
    size_t spacers;
  } cases[] = {{kLayoutTargetWord97, 2, 1}, {kLayoutTargetWord97, 1, 0}, {kLayoutTargetDocx, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.columns);
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    ParagraphFixture fixture(setup, {1000, 1000, 11000, 15000});
    CTextFrame frame;
    auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
    std::vector<std::unique_ptr<LineFixture>> lines;
    for (int k = 0; k < c.columns; ++k) {
      const float left = 100.0f + 150.0f * static_cast<float>(k);
      lines.push_back(std::make_unique<LineFixture>(page, std::vector<DeviceBox>{{left, 54, left + 100, 66}}));
      paragraph->AddChild(lines.back()->box);
    }
    ASSERT_TRUE(ExportTextRuns(setup.exporter->GetContext(), fixture.job, *paragraph));
    const auto calls = setup.log->Texts({"SetBoxLineSpacing", "SetBoxSpaceBefore"});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetBoxLineSpacing(80)"), static_cast<long>(c.spacers));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetBoxSpaceBefore(80)"),
              static_cast<long>(c.columns) - static_cast<long>(c.spacers));
  }
}

TEST(TextLines, OneLineParagraphSetsNoExtent) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  ParagraphFixture fixture(setup, {1000, 1000, 11000, 15000});
  CTextFrame frame;
  auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
  LineFixture line(page, {{100, 100, 250, 112}});
  paragraph->AddChild(line.box);
  ASSERT_TRUE(ExportTextRuns(setup.exporter->GetContext(), fixture.job, *paragraph));
  EXPECT_TRUE(ExtentCalls(*setup.log).empty());
  EXPECT_EQ(setup.log->Find("NewLineBox").size(), 1u);
}

TEST(TextLines, PresentationsCutLinesAtWideGaps) {
  struct Case {
    uint32_t kind;
    float secondUpper;  // the second word's upper edge; the first's lower edge is 112
    size_t pieces;
  } cases[] = {
      {kLayoutTargetDocx, 200, 1},       // never split
      {kLayoutTargetPptx, 112.1f, 1},    // 1270 EMU: no cut
      {kLayoutTargetPptx, 112.3f, 2},    // 3810 EMU > 2 x 1200
      {kLayoutTargetPowerPoint97, 135, 1},  // 184 units <= 192
      {kLayoutTargetPowerPoint97, 137, 2},  // 200 units > 192
  };
  for (const Case& c : cases) {
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    ParagraphFixture fixture(setup, {0, 0, 100000, 100000});
    CTextFrame frame;
    auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
    LineFixture line(page, {{100, 100, 150, 112}, {160, c.secondUpper, 200, c.secondUpper + 12}});
    paragraph->AddChild(line.box);
    ASSERT_TRUE(ExportTextRuns(setup.exporter->GetContext(), fixture.job, *paragraph));
    EXPECT_EQ(setup.log->Find("NewLineBox").size(), c.pieces) << c.kind << " " << c.secondUpper;
  }
}

TEST(TextFrames, ParagraphsFollowEachOtherFromTheMargins) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  CTextFrame frame;
  auto box = std::make_shared<CFrameBox>(&frame, 3, &page.Page());
  std::vector<std::unique_ptr<LineFixture>> lines;
  for (float upper : {100.0f, 132.0f, 164.0f}) {
    auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
    lines.push_back(std::make_unique<LineFixture>(page, std::vector<DeviceBox>{{100, upper, 300, upper + 12}}));
    paragraph->AddChild(lines.back()->box);
    box->AddChild(paragraph);
  }
  auto job = std::make_shared<CTextFrameExportJob>(setup.exporter->GetPageBuilder()->AddTextFrame());
  setup.log->Clear();
  ASSERT_TRUE(ExportFrameParagraphs(setup.exporter->GetContext(), *job, *box));
  // The first paragraph starts at the top margin (1440 twips, 72 points:
  // 28 points above it); the next ones start 20 points above their text,
  // where the previous paragraph target ended.
  const auto spacers = setup.log->Find("SetBoxLineSpacing");
  std::vector<std::string> texts;
  for (const auto& call : spacers) texts.push_back(call.Text());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "SetBoxLineSpacing(400)"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "SetBoxLineSpacing(560)"), 1);
  EXPECT_EQ(setup.log->Find("SetZOrder", "ITextFrameTarget").front().Text(), "SetZOrder(3)");
}

TEST(TextFrames, TurnedFramesMoveTheirAreaAcross) {
  for (int32_t rotation : {180, -90}) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    CTextFrame frame;
    auto box = std::make_shared<CFrameBox>(&frame, 0, &page.Page());
    box->rotation = rotation;
    LineFixture one(page, {{100, 100, 300, 112}}), two(page, {{100, 300, 300, 312}});
    for (auto* line : {&one, &two}) {
      auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
      paragraph->AddChild(line->box);
      box->AddChild(paragraph);
    }
    auto job = std::make_shared<CTextFrameExportJob>(setup.exporter->GetPageBuilder()->AddTextFrame());
    ASSERT_TRUE(ExportFrameParagraphs(setup.exporter->GetContext(), *job, *box));
    EXPECT_EQ(job->rotation, rotation);
    EXPECT_EQ(setup.log->Find("GetBounds", "IFrameParagraphTarget").size(), 2u);
  }
}

}  // namespace
