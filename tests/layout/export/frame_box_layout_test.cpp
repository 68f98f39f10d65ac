// Frame box layout: the writer box of a line with its extent and trailing
// space, and spacer paragraphs before blocks far from the previous one.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "layout/export/box_builders.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/text_targets.h"
#include "layout/model/text_column.h"
#include "tests/layout/export/text_export_support.h"

namespace {

using export_test::DeviceBox;
using export_test::ExportSetup;
using export_test::MakeWord;
using export_test::TestPage;

struct Layout {
  TestPage page;
  std::unique_ptr<ExportSetup> setup;
  CTextFrame frame;
  std::unique_ptr<CTextColumn> column;
  std::shared_ptr<CLineBox> line;

  // `wrapped` gives each block a second line under its first.
  Layout(uint32_t kind, const std::vector<DeviceBox>& blocks, bool wrapped = false) {
    setup = std::make_unique<ExportSetup>(kind, page.Page());
    column = std::make_unique<CTextColumn>();
    for (const DeviceBox& box : blocks) {
      std::vector<std::unique_ptr<CTextLine>> lines;
      for (int i = 0; i < (wrapped ? 2 : 1); ++i) {
        const float down = static_cast<float>(i) * (box.lower - box.upper);
        std::vector<std::unique_ptr<CTextWord>> words;
        words.push_back(MakeWord(page, L"block", {box.left, box.upper + down, box.right, box.lower + down}));
        lines.push_back(export_test::MakeLine(std::move(words)));
      }
      column->paragraphs.push_back(export_test::MakeBlock(std::move(lines)));
    }
    line = BuildLineBox(*column, &frame, &page.Page(), false);
  }
  // Lays the line out in a box target over `area` (writer units).
  void Run(const LayoutRect& area, bool fixed = false, bool noExtent = false, bool leadSpacer = false) {
    std::shared_ptr<IBoxTarget> box =
        setup->exporter->GetPageBuilder()->AddTextFrame()->NewParagraph()->NewLineBox();
    setup->log->Clear();
    CFrameBoxLayout layout(setup->exporter->GetContext(), box, nullptr, area, fixed, noExtent);
    layout.leadSpacer = leadSpacer;
    ASSERT_TRUE(layout.LayoutChildren(*line));
  }
  std::vector<std::string> Calls(const std::set<std::string>& names) const { return setup->log->Texts(names); }
};

TEST(FrameBoxLayout, ExtentAndTrailingSpaceOfWhatIsLeftAfterTheLine) {
  struct Case {
    float left;  // points after the line end (300)
    bool wrapped;
    std::vector<std::string> calls;
  } cases[] = {
      // Over 6 points left: one-line text takes all but 3 points of it, a
      // block of two lines only 3 points.
      {10, false, {"SetLineExtent(4140)", "SetTrailingSpace(60)"}},
      {10, true, {"SetLineExtent(4060)", "SetTrailingSpace(140)"}},
      {2, false, {"SetLineExtent(4030)", "SetTrailingSpace(10)"}},
      {0.5f, false, {"SetLineExtent(4005)", "SetTrailingSpace(5)"}},
  };
  for (const Case& c : cases) {
    Layout layout(kLayoutTargetDocx, {{100, 100, 300, 112}}, c.wrapped);
    layout.Run({2000, 2000, static_cast<int32_t>((300 + c.left) * 20), 2240});
    EXPECT_EQ(layout.Calls({"SetLineExtent", "SetTrailingSpace"}), c.calls) << c.left;
    // The box reaches 3 points past the line end.
    EXPECT_EQ(layout.Calls({"SetBounds"}).front(),
              c.wrapped ? "SetBounds([2000,2000,6060,2480])" : "SetBounds([2000,2000,6060,2240])");
  }
}

TEST(FrameBoxLayout, PagesBoxesWidenByTheLineAllowance) {
  Layout layout(kLayoutTargetPages, {{100, 100, 300, 112}});
  layout.Run({10000, 10000, 31000, 11200});
  EXPECT_TRUE(layout.Calls({"SetLineExtent", "SetTrailingSpace"}).empty());
  // Half the 12-point size past the end; the flow end moves by the flow
  // allowance (a one-line block alone: 0).
  EXPECT_EQ(layout.Calls({"SetBounds"}).front(), "SetBounds([10000,10000,30600,11200])");
}

TEST(FrameBoxLayout, SpacersBeforeBlocksFarFromThePreviousOne) {
  struct Case {
    uint32_t kind;
    float secondUpper;
    bool spacer;
  } cases[] = {
      {kLayoutTargetDocx, 132, true},   // 20 points below the first block
      {kLayoutTargetWord97, 132, true},
      {kLayoutTargetDocx, 124, false},  // 12 points: none
  };
  for (const Case& c : cases) {
    Layout layout(c.kind, {{100, 100, 300, 112}, {100, c.secondUpper, 300, c.secondUpper + 12}});
    layout.Run({2000, 2000, 8000, 14000}, true, true);
    // The spacer is a paragraph of its own whose only property calls are
    // the alignment and the pitch of the gap.
    const auto paragraphs = layout.setup->log->Find("NewParagraph", "IBoxTarget");
    ASSERT_GE(paragraphs.size(), 2u);
    const auto properties = layout.setup->log->Find("NewProperties", "IWriterParagraph");
    std::vector<std::string> spacer;
    for (const auto& made : properties) {
      if (made.id != paragraphs[1].result) continue;
      for (const auto& call : layout.setup->log->On(made.result)) spacer.push_back(call.Text());
    }
    if (c.spacer) {
      EXPECT_EQ(spacer, (std::vector<std::string>{"SetAlignment(0)", "SetBoxLineSpacing(400)"})) << c.kind;
      EXPECT_TRUE(layout.setup->log->On(paragraphs[1].result).size() == 1u) << "no runs in the spacer";
    } else {
      EXPECT_EQ(paragraphs.size(), 2u);
    }
  }
}

// The first column of a Word 97 band writes the gap above its first block,
// however small, as a spacer paragraph, so that the band's first paragraph
// has no space before; a block at the column's top needs none, and blocks
// after the first keep their small gaps as space before.
TEST(FrameBoxLayout, TheFirstColumnsLeadIsASpacer) {
  struct Case {
    bool leadSpacer;
    float firstUpper;
    int spacerHeight;  // 0: no spacer
  } cases[] = {{true, 104, 80}, {true, 100, 0}, {false, 104, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leadSpacer << " " << c.firstUpper);
    Layout layout(kLayoutTargetWord97, {{100, c.firstUpper, 300, c.firstUpper + 12}, {100, 120, 300, 132}});
    layout.Run({2000, 2000, 8000, 14000}, true, true, c.leadSpacer);
    const auto paragraphs = layout.setup->log->Find("NewParagraph", "IBoxTarget");
    ASSERT_EQ(paragraphs.size(), c.spacerHeight ? 3u : 2u);
    const auto spacings = layout.Calls({"SetBoxLineSpacing"});
    if (c.spacerHeight) {
      ASSERT_FALSE(spacings.empty());
      EXPECT_EQ(spacings.front(), "SetBoxLineSpacing(" + std::to_string(c.spacerHeight) + ")");
      EXPECT_EQ(layout.setup->log->On(paragraphs[0].result).size(), 1u) << "no runs in the spacer";
    }
  }
}

TEST(FrameBoxLayout, DocxBlockAfterASpacerKeepsItsPitch) {
  // A block of three 10-point lines 14 points apart, 30 points below a
  // one-line block. Docx writes its lines at the 14-point pitch and takes
  // the 4 points that this adds from the spacer before it; Word 97 keeps
  // sharing the block's height among its lines, and so does docx where
  // the spacer is not higher than the line gap (20 points, 30 apart).
  struct Case {
    uint32_t kind;
    float top;
    float pitch;
    std::vector<std::string> calls;
  } cases[] = {
      {kLayoutTargetDocx, 140, 14, {"SetBoxLineSpacing(200)", "SetBoxLineSpacing(600)", "SetBoxLineSpacing(280)",
                                    "SetBoxLineSpacing(520)"}},
      {kLayoutTargetWord97, 140, 14, {"SetBoxLineSpacing(200)", "SetBoxLineSpacing(600)", "SetBoxLineSpacing(253)"}},
      {kLayoutTargetDocx, 130, 30, {"SetBoxLineSpacing(200)", "SetBoxLineSpacing(400)", "SetBoxLineSpacing(466)"}},
  };
  for (const Case& c : cases) {
    Layout layout(c.kind, {{100, 100, 300, 110}});
    std::vector<std::unique_ptr<CTextLine>> lines;
    for (int i = 0; i < 3; ++i) {
      const float top = c.top + c.pitch * static_cast<float>(i);
      std::vector<std::unique_ptr<CTextWord>> words;
      words.push_back(MakeWord(layout.page, L"block", {100, top, 300, top + 10}));
      lines.push_back(export_test::MakeLine(std::move(words)));
    }
    layout.column->paragraphs.push_back(export_test::MakeBlock(std::move(lines)));
    layout.line = BuildLineBox(*layout.column, &layout.frame, &layout.page.Page(), false);
    layout.Run({2000, 2000, 8000, 20000}, true, true);
    EXPECT_EQ(layout.Calls({"SetBoxLineSpacing"}), c.calls) << c.kind;
  }
}

TEST(FrameBoxLayout, FirstBlockFarFromTheFramesStartOnPresentationsAndPages) {
  for (uint32_t kind : {kLayoutTargetPptx, kLayoutTargetPages}) {
    Layout layout(kind, {{100, 130, 300, 142}});
    layout.line->deviceRect.bottom = 100;  // the frame starts 30 points above its block
    const int32_t factor = kind == kLayoutTargetPptx ? 12700 : 100;
    layout.Run({0, 130 * factor, 500 * factor, 700 * factor}, true, true);
    const auto spacing = layout.setup->log->Find("SetFrameLineSpacing");
    ASSERT_FALSE(spacing.empty()) << kind;
    EXPECT_EQ(spacing.front().Text(), "SetFrameLineSpacing(3000)");
    // Pages gives its spacer one empty run; pptx none. The block's own
    // paragraph has runs either way.
    const auto paragraphs = layout.setup->log->Find("NewParagraph", "IBoxTarget");
    ASSERT_EQ(paragraphs.size(), 2u);
    const auto spacerRuns = layout.setup->log->On(paragraphs[0].result);
    size_t runs = 0;
    for (const auto& call : spacerRuns) runs += call.call == "NewRun";
    EXPECT_EQ(runs, kind == kLayoutTargetPages ? 1u : 0u);
  }
}

TEST(FrameBoxLayout, PresentationBoxesMoveSoTheFirstBaselineLandsOnTheSources) {
  // Impress puts the baseline of an exactly spaced line a fifth of the
  // size above the line's bottom: a box whose source line has a deeper
  // descent moves up by the difference, one with a fifth stays.
  struct Case {
    float lower;     // device lower edge of the 10-point line at 100
    float baseline;  // device baseline; 0: none measured
    int32_t top;     // the box's upper edge, EMU
  } cases[] = {
      {113, 109.5f, 1270000 - 19050},  // descent 0.35: up 1.5 points
      {112, 110, 1270000},             // descent 0.2: stays
      {110, 110, 1270000 + 25400},     // no descent: down 2 points
      {113, 0, 1270000},               // baseline outside the line
      // A line taller than its size (pitch 40): up 28.5 points, more than
      // half the size but within the line's spacing.
      {140, 109.5f, 1270000 - 361950},
  };
  for (const Case& c : cases) {
    Layout layout(kLayoutTargetPptx, {{100, 100, 300, c.lower}});
    CTextWord& word = *layout.column->paragraphs.front()->lines.front()->words.front();
    word.fontSize = 10;
    if (c.baseline != 0) word.baseline = 792 - c.baseline;
    layout.Run({1270000, 1270000, 6350000, 2540000}, true, true);
    const auto bounds = layout.Calls({"SetBounds"});
    ASSERT_FALSE(bounds.empty());
    EXPECT_NE(bounds.front().find("," + std::to_string(c.top) + ","), std::string::npos)
        << c.lower << " " << c.baseline << ": " << bounds.front();
  }
  // Documents keep the source's line box.
  Layout docx(kLayoutTargetDocx, {{100, 100, 300, 113}});
  docx.column->paragraphs.front()->lines.front()->words.front()->baseline = 792 - 109.5f;
  docx.Run({2000, 2000, 6000, 2260}, true, true);
  EXPECT_EQ(docx.Calls({"SetBounds"}).front().find("SetBounds([2000,2000,"), 0u);
}

// PowerPoint 97 spacings are whole eighths of a point: four blocks of two
// lines 12.3 points high, 30 points apart, each cut by an eighth in its
// spacing, still end where the source's do (within the last block's own
// eighth), as each block's cut goes into the next one's space before (the
// fixture's words have no baseline, so no block is set by its first line).
TEST(FrameBoxLayout, PowerPoint97BlocksCarryWhatTheirSpacingCutsIntoTheNext) {
  Layout layout(kLayoutTargetPowerPoint97,
                {{100, 100, 300, 112.3f}, {100, 130, 300, 142.3f}, {100, 160, 300, 172.3f}, {100, 190, 300, 202.3f}},
                true);
  layout.Run({800, 800, 3200, 2400}, true, true);
  // Each paragraph's space before and spacing, in the order written.
  std::vector<std::pair<int64_t, int64_t>> written;
  for (const std::string& call : layout.Calls({"NewParagraph", "SetFrameLineSpacing", "SetFrameSpaceBefore"})) {
    const size_t open = call.find('(');
    if (call.rfind("NewParagraph", 0) == 0) {
      written.emplace_back(0, 0);
    } else if (!written.empty()) {
      const int64_t value = std::stoll(call.substr(open + 1));
      (call.rfind("SetFrameLineSpacing", 0) == 0 ? written.back().second : written.back().first) = value;
    }
  }
  ASSERT_EQ(written.size(), 4u);
  const int64_t sourceEnds[] = {997, 1237, 1477, 1717};  // 124.6, 154.6, 184.6, 214.6 points x 8
  int64_t end = 800;
  for (size_t i = 0; i < written.size(); ++i) {
    end += written[i].first + 2 * written[i].second;
    EXPECT_NEAR(static_cast<double>(end), static_cast<double>(sourceEnds[i]), 1.0) << "block " << i;
  }
}

// Impress ends a PowerPoint 97 line a fifth of its size below the
// baseline. Two one-line blocks of 10 points, baselines at 110 and 140:
// where the source's line boxes end there too (a descent of 2 points) the
// second block keeps the gap between them as its space before (18 points,
// 144 units); where they reach 3 points below the baseline (a font whose
// metrics say so), the print of the first block ends at 113 like the
// source's, but the second block's space before gives up the point that
// would set its baseline low (17 - 1 points, 128 units).
TEST(FrameBoxLayout, PowerPoint97BlocksLandOnTheSourcesBaselines) {
  struct Case {
    float descent;
    std::string spaceBefore;
  } cases[] = {{2, "SetFrameSpaceBefore(144)"}, {3, "SetFrameSpaceBefore(128)"}};
  for (const Case& c : cases) {
    Layout layout(kLayoutTargetPowerPoint97, {{100, 100, 300, 110 + c.descent}, {100, 130, 300, 140 + c.descent}});
    float baseline = 110;
    for (const auto& block : layout.column->paragraphs) {
      CTextWord& word = *block->lines.front()->words.front();
      word.fontSize = 10;
      word.baseline = 792 - baseline;
      baseline += 30;
    }
    layout.line = BuildLineBox(*layout.column, &layout.frame, &layout.page.Page(), false);
    layout.Run({800, 800, 3200, 2400}, true, true);
    EXPECT_EQ(layout.Calls({"SetFrameSpaceBefore"}), (std::vector<std::string>{c.spaceBefore})) << c.descent;
  }
}

TEST(FrameBoxLayout, QuarterTurnsAgainstTheClockKeepPositiveSigns) {
  struct Case {
    int32_t rotation;
    int32_t y1;
  } cases[] = {{-90, 2060}, {270, 1940}};
  for (const Case& c : cases) {
    Layout layout(kLayoutTargetDocx, {{100, 100, 300, 112}});
    layout.line->rotation = c.rotation;
    layout.Run({2000, 2000, 6000, 2240}, true, true);
    EXPECT_EQ(layout.Calls({"SetBounds"}).front(), "SetBounds([2000," + std::to_string(c.y1) + ",6000,2240])")
        << c.rotation;
  }
}

TEST(FrameBoxLayout, BoxWithoutChildrenIsStillPlaced) {
  Layout layout(kLayoutTargetDocx, {});
  layout.line->deviceRect = CPdfiumRect::FromLRBT(100, 200, 100, 112);
  layout.line->zOrder = 9;
  layout.Run({2000, 2000, 6000, 2240}, true, true);
  EXPECT_EQ(layout.Calls({"SetBounds", "SetZOrder", "SetVertical"}),
            (std::vector<std::string>{"SetBounds([2000,2000,4060,2240])", "SetZOrder(9)", "SetVertical(0)"}));
}

}  // namespace

namespace {

// A PowerPoint 97 box whose first block has 10-point lines (tops at 100
// and `second`, 12 points high, baselines 10 below the tops) keeps the
// source's pitch and moves so that its first baseline lands on the
// source's (a fifth of the size above the line's bottom): lines sharing
// the block's height printed each a little higher than the one before (set
// far apart, the first 14 points low and the second 12 high; a normal gap
// apart, 2 points over two lines). A first block of one line (no
// `second`) takes its text's height and the box stays at the frame.
TEST(FrameBoxLayout, PowerPoint97FirstBlocksOfSeveralLinesKeepTheirPitch) {
  struct Case {
    float second;
    std::string spacing;
    std::string bounds;
  } cases[] = {
      {140, "SetFrameLineSpacing(320)", "SetBounds([800,576,"},
      {114, "SetFrameLineSpacing(112)", "SetBounds([800,784,"},
      {0, "SetFrameLineSpacing(96)", "SetBounds([800,800,"},
  };
  for (const Case& c : cases) {
    Layout layout(kLayoutTargetPowerPoint97, {{100, 100, 300, 112}, {100, 200, 300, 212}});
    std::vector<std::unique_ptr<CTextLine>> lines;
    for (float top : {100.0f, c.second}) {
      if (top == 0) continue;
      std::vector<std::unique_ptr<CTextWord>> words;
      words.push_back(MakeWord(layout.page, L"block", {100, top, 300, top + 12}));
      words.back()->fontSize = 10;
      words.back()->baseline = 792 - (top + 10);
      lines.push_back(export_test::MakeLine(std::move(words)));
    }
    layout.column->paragraphs.front() = export_test::MakeBlock(std::move(lines));
    layout.line = BuildLineBox(*layout.column, &layout.frame, &layout.page.Page(), false);
    layout.Run({800, 800, 3200, 2400}, true, true);
    const auto spacings = layout.Calls({"SetFrameLineSpacing"});
    ASSERT_FALSE(spacings.empty()) << c.second;
    EXPECT_EQ(spacings.front(), c.spacing) << c.second;
    const auto bounds = layout.Calls({"SetBounds"});
    ASSERT_FALSE(bounds.empty()) << c.second;
    EXPECT_EQ(bounds.front().find(c.bounds), 0u) << c.second << ": " << bounds.front();
  }
}

}  // namespace
