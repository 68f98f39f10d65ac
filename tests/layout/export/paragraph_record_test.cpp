// Paragraph properties from a block's geometry: indents, line spacing,
// spaces before (with spacer paragraphs), alignment, direction and the
// list labels the docx writer draws itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/export_geometry.h"
#include "layout/export/paragraph_record.h"
#include "layout/export/text_run.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/list_numbering.h"
#include "tests/layout/export/text_export_support.h"

namespace {

using namespace export_test;

using Words = std::vector<std::unique_ptr<CTextWord>>;

// Three lines of four 40-point words 10 points apart; the last line two
// words; with `broken` the second line ends 60 points short.
std::unique_ptr<CTextParagraph> JustifyBlock(TestPage& page, bool broken, TextAlignment alignment) {
  std::vector<std::unique_ptr<CTextLine>> lines;
  for (int i = 0; i < 3; ++i) {
    const float top = 100.0f + 14.0f * static_cast<float>(i);
    const int count = i == 2 ? 2 : (i == 1 && broken ? 3 : 4);
    Words words;
    for (int k = 0; k < count; ++k) {
      const float left = 100.0f + 50.0f * static_cast<float>(k);
      words.push_back(MakeWord(page, L"word", {left, top, left + 40.0f, top + 12.0f}));
    }
    lines.push_back(export_test::MakeLine(std::move(words)));
  }
  auto made = export_test::MakeBlock(std::move(lines));
  made->SetAlignment(alignment);
  return made;
}

// A block of one-word lines over the device boxes.
std::unique_ptr<CTextParagraph> BlockOfBoxes(TestPage& page, const std::vector<DeviceBox>& boxes) {
  std::vector<std::unique_ptr<CTextLine>> lines;
  for (const DeviceBox& box : boxes) {
    Words words;
    words.push_back(MakeWord(page, L"line", box));
    lines.push_back(export_test::MakeLine(std::move(words)));
  }
  return export_test::MakeBlock(std::move(lines));
}

// A device box in twips of the docx target.
LayoutRect Twips(const DeviceBox& box) {
  return {RoundHalfAway(box.left * 20), RoundHalfAway(box.upper * 20), RoundHalfAway(box.right * 20),
          RoundHalfAway(box.lower * 20)};
}

ParagraphRecord Record(uint32_t kind, TestPage& page, const CTextParagraph& block, const DeviceBox& frame,
                       int32_t rotation = 0, bool keepFramePitch = false) {
  auto target = export_test::MakeRecordingLayoutTarget(kind, std::make_shared<export_test::CallLog>());
  const LayoutRect f = ToLayoutRect(*target, CPdfiumRect::FromLRBT(frame.left, frame.right, frame.upper, frame.lower));
  return ComputeParagraphRecord(*target, page.Page(), block, f, rotation, f, keepFramePitch);
}

TEST(ParagraphRecord, FirstLineAndLeftIndents) {
  TestPage page;
  auto block = BlockOfBoxes(page, {{154, 100, 300, 112}, {136, 114, 300, 126}});
  const ParagraphRecord record = Record(kLayoutTargetDocx, page, *block, {100, 100, 400, 700});
  EXPECT_EQ(record.firstLineIndent, 360);
  EXPECT_EQ(record.frameLeftIndent, 720);
  EXPECT_EQ(record.boxLeftIndent, 720);
}

TEST(ParagraphRecord, LinesSteppingLeftStartWhereTheEarliestDoes) {
  // The lines of a slanted scan's text start further left line by line: the
  // indents follow the earliest once it starts more than a word space (3
  // points at 12) before the second line; a centred block keeps the second.
  const struct {
    float third;
    float fourth;
    TextAlignment alignment;
    int32_t firstLine;
    int32_t left;
  } cases[] = {
      {134, 130, TextAlignment::kLeft, 480, 600},
      {135, 134, TextAlignment::kLeft, 360, 720},
      {134, 130, TextAlignment::kCentred, 360, 720},
  };
  for (const auto& c : cases) {
    TestPage page;
    auto block = BlockOfBoxes(
        page, {{154, 100, 300, 112}, {136, 114, 300, 126}, {c.third, 128, 300, 140}, {c.fourth, 142, 300, 154}});
    block->SetAlignment(c.alignment);
    const ParagraphRecord record = Record(kLayoutTargetDocx, page, *block, {100, 100, 400, 700});
    EXPECT_EQ(record.firstLineIndent, c.firstLine) << c.third << " " << c.fourth;
    EXPECT_EQ(record.frameLeftIndent, c.left) << c.third << " " << c.fourth;
    EXPECT_EQ(record.boxLeftIndent, c.left) << c.third << " " << c.fourth;
  }
}

TEST(ParagraphRecord, LineSpacingFillsTheBlockPlusOneGap) {
  TestPage page;
  auto block = BlockOfBoxes(page, {{100, 100, 300, 112}, {100, 114, 300, 126}, {100, 128, 300, 140}});
  struct Case {
    const char* name;
    uint32_t kind;
    float frameUpper;
    int32_t gap, spacing, spaceBefore;
  } cases[] = {
      // Gap 2 pt, pitch (40 + 2) / 3 = 14 pt; 10 pt before becomes 8.
      {"space before 10 pt", kLayoutTargetDocx, 90, 40, 280, 160},
      // 1 pt before, less than the gap: no space, pitch (40 + 1) / 3.
      {"space before 1 pt", kLayoutTargetDocx, 99, 40, 273, 0},
      // pptx: 177800 EMU of pitch become 1400 hundredths of a point.
      {"pptx units", kLayoutTargetPptx, 90, 200, 1400, 800},
  };
  for (const Case& c : cases) {
    const ParagraphRecord record = Record(c.kind, page, *block, {50, c.frameUpper, 400, 700});
    EXPECT_EQ(record.lineGap, c.gap) << c.name;
    EXPECT_EQ(record.frameLineSpacing, c.spacing) << c.name;
    EXPECT_EQ(record.boxLineSpacing, c.spacing) << c.name;
    EXPECT_EQ(record.frameSpaceBefore, c.spaceBefore) << c.name;
  }
}

TEST(ParagraphRecord, ABlockAloneInItsBoxKeepsTheSourcesPitch) {
  // 1 pt before the block, less than its 2 pt gap: the frame spacing stays
  // the pitch of 14 pt instead of (40 + 1) / 3; the box spacing shares it.
  TestPage page;
  auto block = BlockOfBoxes(page, {{100, 100, 300, 112}, {100, 114, 300, 126}, {100, 128, 300, 140}});
  const ParagraphRecord kept = Record(kLayoutTargetPptx, page, *block, {50, 99, 400, 700}, 0, true);
  EXPECT_EQ(kept.frameLineSpacing, 1400);
  EXPECT_EQ(kept.frameSpaceBefore, 0);
  EXPECT_EQ(kept.boxLineSpacing, 1367);
  EXPECT_EQ(Record(kLayoutTargetPptx, page, *block, {50, 99, 400, 700}).frameLineSpacing, 1367);
}

TEST(ParagraphRecord, RightToLeftBlocksMeasureFromTheRight) {
  TestPage page;
  auto block = BlockOfBoxes(page, {{100, 100, 280, 112}, {100, 114, 300, 126}});
  block->rightToLeft = kTextRightToLeftByWords;
  const ParagraphRecord record = Record(kLayoutTargetDocx, page, *block, {50, 100, 320, 700});
  EXPECT_TRUE(record.rightToLeft);
  EXPECT_EQ(record.firstLineIndent, 400);
  EXPECT_EQ(record.frameLeftIndent, 400);
}

TEST(ParagraphRecord, RightIndentLessOneSpaceNeverNegativeNoneForPages) {
  TestPage page;
  auto block = BlockOfBoxes(page, {{100, 100, 300, 112}, {100, 114, 300, 126}});
  const float space = PinnedTextWidth(L" ", L"Arial", false, false, 12);
  EXPECT_EQ(Record(kLayoutTargetDocx, page, *block, {50, 100, 400, 700}).frameRightIndent,
            2000 - RoundHalfAway(space * 20));
  EXPECT_EQ(Record(kLayoutTargetDocx, page, *block, {50, 100, 300, 700}).frameRightIndent, 0);
  EXPECT_EQ(Record(kLayoutTargetPages, page, *block, {50, 100, 400, 700}).frameRightIndent, 10000);
}

TEST(ParagraphRecord, JustifiedBlocksOnlyAreJustified) {
  for (TextAlignment alignment : {TextAlignment::kJustified, TextAlignment::kCentred}) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    auto block = BlockOfBoxes(page, {{100, 100, 300, 112}});
    block->SetAlignment(alignment);
    ASSERT_TRUE(ExportBlock(setup, *block, 0, Twips({100, 100, 400, 700})));
    const auto calls = setup.log->Find("SetAlignment", "IParagraphProperties");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().Text(), alignment == TextAlignment::kJustified ? "SetAlignment(3)" : "SetAlignment(0)");
  }
}

TEST(ParagraphRecord, LargeSpaceBeforeMakesASpacerParagraph) {
  struct Case {
    float boxUpper;
    bool spacer;
  } cases[] = {{80, true}, {88, false}};
  for (const Case& c : cases) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    auto block = BlockOfBoxes(page, {{100, 100, 300, 112}});
    ASSERT_TRUE(ExportBlock(setup, *block, 0, Twips({100, c.boxUpper, 400, 700})));
    const auto paragraphs = setup.log->Find("NewParagraph", "IBoxTarget");
    if (c.spacer) {
      // The first paragraph becomes an empty spacer 400 twips high; the
      // text goes into a new paragraph from the owner.
      EXPECT_EQ(setup.log->Find("SetBoxLineSpacing").back().Text(), "SetBoxLineSpacing(240)");
      bool spacerPitch = false;
      for (const auto& call : setup.log->Find("SetBoxLineSpacing")) spacerPitch |= call.Text() == "SetBoxLineSpacing(400)";
      EXPECT_TRUE(spacerPitch);
      // The exporter's own paragraph, then the owner's new one.
      ASSERT_EQ(paragraphs.size(), 2u);
      for (const auto& run : setup.log->Find("NewRun", "IWriterParagraph")) EXPECT_EQ(run.id, paragraphs[1].result);
      EXPECT_TRUE(setup.log->Find("SetBoxSpaceBefore").empty());
    } else {
      EXPECT_EQ(paragraphs.size(), 1u);
      EXPECT_EQ(setup.log->Find("SetBoxSpaceBefore").back().Text(), "SetBoxSpaceBefore(240)");
    }
  }
}

// Presentation paragraphs (PowerPoint 97, pptx) take the frame spacing
// only: a large box space before makes no spacer there, since the spacer
// would keep the frame space before and the block's line height and
// double the gap (in a table cell, Impress grows the row by it).
TEST(ParagraphRecord, PresentationsGetTheFrameSpaceBeforeWithoutASpacer) {
  const struct {
    uint32_t kind;
    int32_t unitsPerPoint;
    const char* before;
  } cases[] = {
      {kLayoutTargetPowerPoint97, 8, "SetFrameSpaceBefore(160)"},
      {kLayoutTargetPptx, 12700, "SetFrameSpaceBefore(2000)"},
  };
  for (const auto& c : cases) {
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    auto block = BlockOfBoxes(page, {{100, 100, 300, 112}});
    // The block starts 20 points below the frame.
    const int32_t u = c.unitsPerPoint;
    ASSERT_TRUE(ExportBlock(setup, *block, 0, {100 * u, 80 * u, 400 * u, 700 * u}));
    EXPECT_EQ(setup.log->Find("NewParagraph", "IBoxTarget").size(), 1u) << c.kind;
    const auto before = setup.log->Find("SetFrameSpaceBefore");
    ASSERT_EQ(before.size(), 1u) << c.kind;
    EXPECT_EQ(before[0].Text(), c.before);
  }
}

// Impress sets an exact line's baseline up from the line's bottom: a
// PowerPoint 97 block in a box of several ends its line at its own text's
// bottom (the words most characters stand on), not where a lowered letter
// (TeX's E, shifted 4 points) or a larger label on a baseline 2 points
// lower reaches; a block alone in its box and other writers keep the
// whole line.
TEST(ParagraphRecord, PowerPoint97LinesEndAtTheirOwnTextsBottom) {
  TestPage page;
  struct Piece {
    const wchar_t* text;
    DeviceBox box;
    float baseline, shift;
  } pieces[] = {{L"\u2022", {100, 99, 106, 112.5f}, 110, 0},
                {L"Text", {110, 100, 150, 110}, 108, 0},
                {L"E", {150, 103, 156, 114}, 112, -4},
                {L"words", {156, 100, 200, 110}, 108, 0}};
  Words words;
  for (const Piece& piece : pieces) {
    words.push_back(MakeWord(page, piece.text, piece.box));
    words.back()->baseline = 792 - piece.baseline;
    words.back()->baselineShift = piece.shift;
  }
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(export_test::MakeLine(std::move(words)));
  auto block = export_test::MakeBlock(std::move(lines));
  // The line runs from 99 to 114; its own text ends at 110.
  EXPECT_EQ(Record(kLayoutTargetPowerPoint97, page, *block, {50, 99, 400, 700}).frameLineSpacing, 88);
  EXPECT_EQ(Record(kLayoutTargetPowerPoint97, page, *block, {50, 99, 400, 700}, 0, true).frameLineSpacing, 120);
  EXPECT_EQ(Record(kLayoutTargetPptx, page, *block, {50, 99, 400, 700}).frameLineSpacing, 1500);
}

TEST(ParagraphRecord, PowerPoint97SpacingIsTheNearestEighthOfThePitch) {
  // Six lines 14.48 points apart (TeX's leading): 115.84 master units a
  // line. Cut to 115, Impress set the sixth line 0.5 points above its
  // source, a long paragraph's last lines several points; the word
  // processors' finer units keep their cut.
  TestPage page;
  std::vector<DeviceBox> boxes;
  for (int i = 0; i < 6; ++i) {
    const float top = 100.0f + 14.48f * static_cast<float>(i);
    boxes.push_back({100, top, 300, top + 9.64f});
  }
  auto block = BlockOfBoxes(page, boxes);
  const struct {
    uint32_t kind;
    int32_t spacing;
  } cases[] = {{kLayoutTargetPowerPoint97, 116}, {kLayoutTargetDocx, 289}};
  for (const auto& c : cases) {
    EXPECT_EQ(Record(c.kind, page, *block, {50, 80, 400, 700}).frameLineSpacing, c.spacing) << c.kind;
  }
}

// A decimal list numbering for the fixtures.
class CTestNumbering final : public CListNumbering {
 public:
  CTestNumbering() : CListNumbering(L"1, 2, 3, ...", 0) {}
  std::wstring Format(uint32_t n) const override { return std::to_wstring(n); }
  uint32_t Parse(const std::wstring& text) const override {
    uint32_t value = 0;
    for (wchar_t c : text) {
      if (c < L'0' || c > L'9') return 0;
      value = value * 10 + static_cast<uint32_t>(c - L'0');
    }
    return value;
  }
  bool IsValid(const std::wstring&) const override { return true; }
};

// `nextLine` > 0 adds a second line starting there.
std::unique_ptr<CTextParagraph> NumberedBlock(TestPage& page, const CListNumbering& numbering, float gapToText,
                                              float nextLine = 0.0f) {
  Words words;
  words.push_back(MakeWord(page, L"7.", {100, 100, 110, 112}));
  words.push_back(MakeWord(page, L"Item", {110 + gapToText, 100, 150, 112}));
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(export_test::MakeLine(std::move(words)));
  if (nextLine > 0.0f) {
    Words more;
    more.push_back(MakeWord(page, L"more", {nextLine, 114, nextLine + 40, 126}));
    lines.push_back(export_test::MakeLine(std::move(more)));
  }
  auto block = export_test::MakeBlock(std::move(lines));
  block->listPrefix.number = L"7";
  block->listPrefix.suffix = L".";
  block->listPrefix.listStart = L"5";
  block->listPrefix.formats.insert(&numbering);
  block->listPrefix.valid = true;
  return block;
}

TEST(ParagraphRecord, DocxGetsTheNumberingLabelAndTheRunsLoseIt) {
  const CTestNumbering numbering;
  const float space = PinnedTextWidth(L" ", L"Arial", false, false, 12);
  // A tab follows the label only where an indent stops it at the text:
  // one line (hung later) or continuation lines indented past the label;
  // continuation lines under the label leave no stop for it.
  struct Case {
    float gap, nextLine;
    uint32_t tab;
  } cases[] = {{6.0f, 0.0f, 1}, {0.1f * space, 0.0f, 0}, {6.0f, 116.0f, 1}, {6.0f, 100.0f, 0}};
  for (const Case& c : cases) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    auto block = NumberedBlock(page, numbering, c.gap, c.nextLine);
    ASSERT_TRUE(ExportBlock(setup, *block, 0, Twips({100, 100, 400, 700})));
    const auto offers = setup.log->Find("SetNumbering");
    ASSERT_EQ(offers.size(), 1u);
    const std::string& label = offers[0].args[0];
    EXPECT_NE(label.find("\"tab\":" + std::to_string(c.tab)), std::string::npos) << label << " " << c.nextLine;
    EXPECT_NE(label.find("\"value\":7"), std::string::npos) << label;
    EXPECT_NE(label.find("\"start\":5"), std::string::npos) << label;
    EXPECT_NE(label.find("\"size\":24"), std::string::npos) << label;
    EXPECT_EQ(RunTexts(*setup.log).front(), "Item") << c.nextLine;
    EXPECT_EQ(ListLabelSuffixOf(c.tab), c.tab ? kListLabelSuffixTab : kListLabelSuffixNothing);
  }
}

TEST(ParagraphRecord, WritersThatDeclineOrAreNotDocxKeepTheLabelInTheText) {
  const CTestNumbering numbering;
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
    TestPage page;
    ExportSetup setup(kind, page.Page());
    setup.log->AnswerNothing("IParagraphProperties.SetNumbering");
    auto block = NumberedBlock(page, numbering, 6.0f);
    ASSERT_TRUE(ExportBlock(setup, *block, 0, {}));
    EXPECT_EQ(setup.log->Find("SetNumbering").size(), kind == kLayoutTargetDocx ? 1u : 0u);
    EXPECT_EQ(RunTexts(*setup.log).front(), "7.");
  }
}

// A one-line item hangs its label: the text starts where the source's
// does (the label's 10 points and the 6-point gap after it from the
// frame's edge), the label goes back to the line's start. A block of two
// lines takes its indents from the lines, and so does a block without a
// label.
TEST(ParagraphRecord, AOneLineListItemHangsItsLabel) {
  const CTestNumbering numbering;
  TestPage page;
  auto block = NumberedBlock(page, numbering, 6.0f);
  ParagraphRecord record = Record(kLayoutTargetDocx, page, *block, {100, 100, 400, 700});
  EXPECT_EQ(record.boxLeftIndent, 320);
  EXPECT_EQ(record.frameLeftIndent, 320);
  EXPECT_EQ(record.firstLineIndent, -320);

  block->listPrefix.valid = false;
  record = Record(kLayoutTargetDocx, page, *block, {100, 100, 400, 700});
  EXPECT_EQ(record.boxLeftIndent, 0);
  EXPECT_EQ(record.firstLineIndent, 0);

  // Not for writers that keep the label in the text.
  block->listPrefix.valid = true;
  record = Record(kLayoutTargetPptx, page, *block, {100, 100, 400, 700});
  EXPECT_EQ(record.firstLineIndent, 0);
}

}  // namespace

// A presentation cell neither grows nor breaks its words: a last line that
// reaches below the cell gives that overhang up from the shared spacing,
// and the left indent stays narrow enough for the widest line.
TEST(ParagraphRecord, PresentationCellsHoldTheirLines) {
  struct Case {
    const char* name;
    DeviceBox cell;
    std::vector<DeviceBox> lines;
    int32_t indentBefore;  // EMU
    int32_t spacing;       // hundredths of a point
    int32_t indent;        // EMU
  } cases[] = {
      // One 14.3-point line reaching 1 point below a 13.3-point row; a
      // 5.5-point inset inside a wide cell is kept.
      {"overhang", {84, 100, 200, 113.3f}, {{89.5f, 100, 130, 114.3f}}, 69850, 1330, 69850},
      // Two lines share a 2-point overhang.
      {"two lines", {84, 100, 200, 126}, {{89.5f, 100, 130, 114}, {89.5f, 114, 130, 128}}, 69850, 1300, 69850},
      // Within the cell: nothing changes.
      {"inside", {84, 100, 200, 120}, {{89.5f, 100, 130, 114}}, 69850, 1400, 69850},
      // A line of 100 points in a 105-point cell keeps 5 - 3 - 1 = 1 point
      // of its 5.5-point inset.
      {"narrow", {84, 100, 189, 120}, {{89.5f, 100, 189.5f, 114}}, 69850, 1400, 12700},
      // A line wider than its cell: no indent.
      {"too wide", {84, 100, 150, 120}, {{89.5f, 100, 189.5f, 114}}, 69850, 1400, 0},
  };
  for (const Case& c : cases) {
    TestPage page;
    auto block = BlockOfBoxes(page, c.lines);
    auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetPptx, std::make_shared<export_test::CallLog>());
    const LayoutRect cell =
        ToLayoutRect(*target, CPdfiumRect::FromLRBT(c.cell.left, c.cell.right, c.cell.upper, c.cell.lower));
    ParagraphRecord record = ComputeParagraphRecord(*target, page.Page(), *block, cell, 0, cell);
    EXPECT_EQ(record.frameLeftIndent, c.indentBefore) << c.name;
    FitRecordToCell(record, *target, page.Page(), *block, cell);
    EXPECT_EQ(record.frameLineSpacing, c.spacing) << c.name;
    EXPECT_EQ(record.frameLeftIndent, c.indent) << c.name;
  }
}

// A presentation cell's line that its allowance (3 points and a hundredth)
// does not leave room for keeps the share of its extent that fits: a word
// boxed at its glyphs' edges would wrap its last letters in Impress. A
// line that fits, and one that would be pressed below 0.85, keep theirs.
TEST(ParagraphRecord, PresentationCellLinesNarrowToTheirCell) {
  struct Case {
    const char* name;
    float cellRight;
    float lineRight;
    float scale;
  } cases[] = {
      {"fits", 205, 189.5f, 1.0f},
      {"as wide as its cell", 189.5f, 189.5f, 0.96f},
      {"half a point wider", 189, 189.5f, 0.955f},
      {"far wider", 170, 189.5f, 1.0f},
  };
  for (const Case& c : cases) {
    TestPage page;
    auto block = BlockOfBoxes(page, {{89.5f, 100, c.lineRight, 114}});
    auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetPptx, std::make_shared<export_test::CallLog>());
    const LayoutRect cell = ToLayoutRect(*target, CPdfiumRect::FromLRBT(89.5f, c.cellRight, 100, 120));
    EXPECT_NEAR(CellLineScale(*target, page.Page(), *block, 0, cell), c.scale, 1e-3) << c.name;
  }
}

// A justified block in a presentation box 3 points wider than its frame:
// the word spaces of its wrapping lines give up the 3 points, and the
// right indent takes all but a point of them back, so that Impress
// stretches the lines to a point past the source's edge instead of 3 and
// breaks them where it did. A line ending in a break leaves the block as
// it was.
TEST(ParagraphRecord, PresentationJustifiedLinesEndAtTheSourcesEdge) {
  auto spaceSpacing = [](const export_test::CallLog& log) {
    int64_t sum = 0;
    for (const auto& run : export_test::RunsOf(log)) {
      if (run.text == " " && run.Has("SetSpacing")) sum += std::stoll(run.properties.at("SetSpacing").substr(11));
    }
    return sum;
  };
  auto emu = [](float points) { return static_cast<int32_t>(points * 12700); };
  for (bool broken : {false, true}) {
    TestPage page;
    ExportSetup left(kLayoutTargetPptx, page.Page());
    auto plain = JustifyBlock(page, broken, TextAlignment::kLeft);
    const LayoutRect area{emu(100), emu(100), emu(290), emu(142)};
    ASSERT_TRUE(ExportBlock(left, *plain, 0, area, 3.0f));
    ExportSetup justified(kLayoutTargetPptx, page.Page());
    auto both = JustifyBlock(page, broken, TextAlignment::kJustified);
    ASSERT_TRUE(ExportBlock(justified, *both, 0, area, 3.0f));
    const auto indents = justified.log->Find("SetFrameRightIndent");
    if (broken) {
      EXPECT_TRUE(indents.empty());
      EXPECT_EQ(spaceSpacing(*justified.log), spaceSpacing(*left.log));
    } else {
      ASSERT_EQ(indents.size(), 1u);
      EXPECT_EQ(indents[0].Text(), "SetFrameRightIndent(" + std::to_string(emu(2)) + ")");
      // Two wrapping lines give up 3 points each (hundredths of a point).
      EXPECT_NEAR(static_cast<double>(spaceSpacing(*left.log) - spaceSpacing(*justified.log)), 600.0, 4.0);
    }
  }
}

// The same in a docx or Word 97 box: the right indent keeps a space's
// room past the block's edge so that no line wraps early, and the word
// processor stretches justified lines to that indent. The spaces of the
// wrapping lines give that room up and the indent takes all but a point of
// it back; a left-aligned block keeps the room.
TEST(ParagraphRecord, WordJustifiedLinesEndAPointPastTheSourcesEdge) {
  // The word spaces' widths in percent of a space.
  auto spaceScale = [](const export_test::CallLog& log) {
    int64_t sum = 0;
    for (const auto& run : export_test::RunsOf(log)) {
      if (run.text == " " && run.Has("SetScale")) sum += std::stoll(run.properties.at("SetScale").substr(9));
    }
    return sum;
  };
  auto indentOf = [](const export_test::CallLog& log) {
    const auto calls = log.Find("SetBoxRightIndent");
    return calls.empty() ? std::string() : calls.back().Text();
  };
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetWord97}) {
    // The box ends 10 points past the block's 290.
    TestPage page;
    ExportSetup left(kind, page.Page());
    auto plain = JustifyBlock(page, false, TextAlignment::kLeft);
    ASSERT_TRUE(ExportBlock(left, *plain, 0, Twips({100, 100, 300, 700})));
    const std::string kept = indentOf(*left.log);
    ASSERT_FALSE(kept.empty()) << kind;
    const float space = 10.0f - static_cast<float>(std::stoi(kept.substr(18))) / 20.0f;
    ASSERT_GT(space, 1.0f) << kind;
    ExportSetup justified(kind, page.Page());
    auto both = JustifyBlock(page, false, TextAlignment::kJustified);
    ASSERT_TRUE(ExportBlock(justified, *both, 0, Twips({100, 100, 300, 700})));
    EXPECT_EQ(indentOf(*justified.log), "SetBoxRightIndent(180)") << kind;
    // Two wrapping lines give up about a space each (the scale is of the
    // written space's own width).
    const int64_t given = spaceScale(*left.log) - spaceScale(*justified.log);
    EXPECT_GT(given, 170) << kind;
    EXPECT_LT(given, 230) << kind;
  }
}

namespace {

// A docx record of the block in a frame whose top is `frameUpper` (with
// `pitchRoom` from a spacer above), and the raises the block's lines get.
std::vector<float> RaisesOf(TestPage& page, const CTextParagraph& block, float frameUpper, int32_t pitchRoom = 0,
                            float printOffset = 0.0f, uint64_t labelLength = 0) {
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, std::make_shared<export_test::CallLog>());
  const LayoutRect f = ToLayoutRect(*target, CPdfiumRect::FromLRBT(100, 400, frameUpper, 700));
  const ParagraphRecord record = ComputeParagraphRecord(*target, page.Page(), block, f, 0, f, false, pitchRoom);
  return ExactLineBaselineRaises(*target, block, record, printOffset, labelLength);
}

}  // namespace

TEST(ParagraphRecord, ExactLinesRaiseTheRunsOntoTheSourceBaselines) {
  struct Case {
    const char* name;
    std::vector<DeviceBox> lines;
    // Points each line's word has its baseline above its box's bottom; a
    // negative value leaves the baseline unset.
    float baselineUp;
    std::vector<float> raises;
    float frameUpper = 90;
    int32_t pitchRoom = 0;
    float printOffset = 0.0f;
  } cases[] = {
      // One 12 pt line: printed baseline 9.6 pt below its top, the
      // source's 9 pt.
      {"one line", {{100, 100, 300, 112}}, 3.0f, {0.6f}},
      {"a source baseline below the print's", {{100, 100, 300, 112}}, 2.0f, {-0.4f}},
      // A cell's 0.75 pt top border sets its text that much lower.
      {"one line below a cell border", {{100, 100, 300, 112}}, 3.0f, {1.35f}, 90, 0, 0.75f},
      {"two lines below a cell border", {{100, 100, 300, 112}, {100, 114, 300, 126}}, 3.0f, {0.7f, 0.7f}, 90, 0, 0.5f},
      // Pitch 14 pt with the 2 pt gap set above the first line: printed
      // baselines 0.8 x 14 - 2 = 9.2 and 23.2 pt below the block's top.
      {"two lines, gap above the first", {{100, 100, 300, 112}, {100, 114, 300, 126}}, 3.0f, {0.2f, 0.2f}},
      // A third line 4 pt further down: pitch 44 / 3 pt, printed baselines
      // 9.73, 24.4 and 39.07 pt below the top against 9, 23 and 39.
      {"uneven lines", {{100, 100, 300, 112}, {100, 114, 300, 126}, {100, 130, 300, 142}}, 3.0f,
       {0.733f, 1.4f, 0.067f}},
      // 1 pt before, less than the 2 pt gap: the block keeps its pitch and
      // starts the whole gap above its source top, the spacer above giving
      // up the overshoot.
      {"a block keeping its pitch below a spacer", {{100, 100, 300, 112}, {100, 114, 300, 126}}, 3.0f, {0.2f, 0.2f},
       99, 400},
      {"no baseline", {{100, 100, 300, 112}}, -1.0f, {0.0f}},
      // 9.1 pt is more than half the font size: not this line's baseline.
      {"a baseline near the top", {{100, 100, 300, 112}}, 11.5f, {0.0f}},
  };
  for (const Case& c : cases) {
    TestPage page;
    auto block = BlockOfBoxes(page, c.lines);
    if (c.baselineUp >= 0.0f) {
      for (auto& line : block->lines) line->words.front()->baseline = line->words.front()->rect.bottom + c.baselineUp;
    }
    const std::vector<float> raises = RaisesOf(page, *block, c.frameUpper, c.pitchRoom, c.printOffset);
    ASSERT_EQ(raises.size(), c.raises.size()) << c.name;
    for (size_t i = 0; i < raises.size(); ++i) EXPECT_NEAR(raises[i], c.raises[i], 0.06f) << c.name << " line " << i;
  }
  TestPage page;
  auto block = BlockOfBoxes(page, {{100, 100, 300, 112}});
  CTextWord& word = *block->lines.front()->words.front();
  word.baseline = word.rect.bottom + 3.0f;
  word.vertical = true;
  EXPECT_TRUE(RaisesOf(page, *block, 90).empty()) << "vertical text";
}

TEST(ParagraphRecord, AListLabelDoesNotSetItsLinesRaise) {
  // A bullet the source raises 3 points above the item's baseline, then
  // the item's text; a second line of plain text.
  TestPage page;
  std::vector<std::unique_ptr<CTextLine>> lines;
  Words first;
  first.push_back(MakeWord(page, L"\u2022", {100, 100, 106, 112}));
  first.push_back(MakeWord(page, L"item", {110, 100, 300, 112}));
  first[0]->baseline = first[0]->rect.bottom + 6.0f;
  first[1]->baseline = first[1]->rect.bottom + 3.0f;
  lines.push_back(export_test::MakeLine(std::move(first)));
  Words second;
  second.push_back(MakeWord(page, L"more", {110, 114, 300, 126}));
  second[0]->baseline = second[0]->rect.bottom + 3.0f;
  lines.push_back(export_test::MakeLine(std::move(second)));
  auto block = export_test::MakeBlock(std::move(lines));
  // The writer draws the bullet itself: the item's text sets the raise.
  std::vector<float> raises = RaisesOf(page, *block, 90, 0, 0.0f, 1);
  ASSERT_EQ(raises.size(), 2u);
  EXPECT_NEAR(raises[0], 0.2f, 0.06f);
  EXPECT_NEAR(raises[1], 0.2f, 0.06f);
  // Counted as text, the bullet's own baseline would lift the whole line.
  raises = RaisesOf(page, *block, 90);
  ASSERT_EQ(raises.size(), 2u);
  EXPECT_NEAR(raises[0], 3.2f, 0.06f);
}

namespace {

// PowerPoint 97 runs carry no spacing, so Impress sets the words at its
// substitute font's widths: every line of a paragraph but its last ends in
// a line break, a line of one word too, and Impress keeps the page's line
// breaks (narrower letters pulled words up from the next line). A pptx
// box, whose runs are spaced to the page's widths, keeps its spaces.
TEST(ParagraphRecord, PowerPoint97LinesEndInLineBreaks) {
  struct Case {
    uint32_t kind;
    TextAlignment alignment;
    std::vector<std::string> lineEnds;
  } cases[] = {
      {kLayoutTargetPowerPoint97, TextAlignment::kLeft, {"\\u000b", "\\u000b"}},
      {kLayoutTargetPowerPoint97, TextAlignment::kJustified, {"\\u000b", "\\u000b"}},
      {kLayoutTargetPptx, TextAlignment::kLeft, {" ", " "}},
  };
  for (const Case& c : cases) {
    TestPage page;
    // Lines of 3, 1 and 2 words a space apart.
    std::vector<std::unique_ptr<CTextLine>> lines;
    const int counts[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
      const float top = 100.0f + 14.0f * static_cast<float>(i);
      Words words;
      for (int k = 0; k < counts[i]; ++k) {
        const float left = 100.0f + 43.34f * static_cast<float>(k);
        words.push_back(MakeWord(page, L"word", {left, top, left + 40.0f, top + 12.0f}));
      }
      lines.push_back(export_test::MakeLine(std::move(words)));
    }
    auto block = export_test::MakeBlock(std::move(lines));
    block->SetAlignment(c.alignment);
    ExportSetup setup(c.kind, page.Page());
    auto emu = [](float points) { return static_cast<int32_t>(points * 12700); };
    const LayoutRect area = c.kind == kLayoutTargetPptx ? LayoutRect{emu(100), emu(100), emu(240), emu(142)}
                                                        : LayoutRect{800, 800, 1920, 1136};
    ASSERT_TRUE(ExportBlock(setup, *block, 0, area));
    const std::vector<std::string> texts = RunTexts(*setup.log);
    // What follows the last word of each line.
    std::vector<std::string> ends;
    int seen = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] != "word") continue;
      ++seen;
      if (seen == 3 || seen == 4 || seen == 6) ends.push_back(i + 1 < texts.size() ? texts[i + 1] : "");
    }
    ASSERT_EQ(ends.size(), 3u);
    // The last line ends the paragraph: no break after it.
    EXPECT_NE(ends.back(), "\\u000b") << c.kind;
    ends.pop_back();
    EXPECT_EQ(ends, c.lineEnds) << c.kind << " " << static_cast<int>(c.alignment);
  }
}

// The alignment a PowerPoint 97 block ends with and whether a gap run holds
// more than one space or a tab (see PowerPoint97ColumnGapsBecomeTabs).
struct Ppt97Block {
  std::string alignment;
  bool wholeSpaces = false;
  size_t rightIndents = 0;
};

Ppt97Block ExportPpt97(TestPage& page, const CTextParagraph& block) {
  ExportSetup setup(kLayoutTargetPowerPoint97, page.Page());
  Ppt97Block out;
  // The box of 100..290 points in master units, reaching 3 points past.
  if (!ExportBlock(setup, block, 0, {800, 800, 2320, 1136}, 3.0f)) return out;
  const auto alignments = setup.log->Find("SetAlignment");
  if (!alignments.empty()) out.alignment = alignments.back().Text();
  for (const std::string& text : RunTexts(*setup.log))
    out.wholeSpaces = out.wholeSpaces || text.find("  ") != std::string::npos || text == "\\t";
  out.rightIndents = setup.log->Find("SetFrameRightIndent").size();
  return out;
}

// A justified PowerPoint 97 block keeps single spaces and its alignment,
// with a right indent for the box to end its lines at the source's edge:
// Impress stretches each line evenly (whole spaces for the page's gaps
// spread them unevenly, and a line of narrower gaps printed short). A
// left-aligned block, a block whose lines cannot be stretched evenly (the
// columns of an unruled table) and one with a line that single spaces set
// far past the block's edge keep whole spaces, left-aligned.
TEST(ParagraphRecord, PowerPoint97JustifiedBlocksKeepSingleSpaces) {
  TestPage page;
  float space = 0.0f;
  auto justified = JustifyBlock(page, false, TextAlignment::kJustified);
  Ppt97Block got = ExportPpt97(page, *justified);
  EXPECT_EQ(got.alignment, "SetAlignment(3)");
  EXPECT_FALSE(got.wholeSpaces);
  EXPECT_EQ(got.rightIndents, 1u);

  auto left = JustifyBlock(page, false, TextAlignment::kLeft);
  got = ExportPpt97(page, *left);
  EXPECT_EQ(got.alignment, "SetAlignment(0)");
  EXPECT_TRUE(got.wholeSpaces);

  // Columns: gaps of 10 and 30 points on the first line.
  auto columns = [&](float second) {
    std::vector<std::unique_ptr<CTextLine>> lines;
    for (int i = 0; i < 2; ++i) {
      const float top = 100.0f + 14.0f * static_cast<float>(i);
      const float lefts[] = {100.0f, 150.0f, 200.0f + (i == 0 ? second : 0.0f), 250.0f};
      Words words;
      for (int k = 0; k < 4; ++k) {
        const float width = k == 3 ? 40.0f : (k == 2 && i == 0 ? 40.0f - second : 40.0f);
        words.push_back(MakeWord(page, L"word", {lefts[k], top, lefts[k] + width, top + 12.0f}));
      }
      lines.push_back(export_test::MakeLine(std::move(words)));
    }
    auto block = export_test::MakeBlock(std::move(lines));
    block->SetAlignment(TextAlignment::kJustified);
    return block;
  };
  got = ExportPpt97(page, *columns(20.0f));
  EXPECT_EQ(got.alignment, "SetAlignment(0)");
  EXPECT_TRUE(got.wholeSpaces);
  EXPECT_EQ(got.rightIndents, 0u);

  // A first line of five words the page set `share` of a space apart, at
  // the widths the exporter measures, over a line of two words; both end
  // at the box's 290 points, where no right indent is written unless the
  // block is stretched.
  ExportSetup probe(kLayoutTargetPowerPoint97, page.Page());
  const auto sample = MakeWord(page, L"word", {0, 0, 10, 12});
  const float word = BuildRunRecord(*probe.target, *sample).textWidth;
  space = MeasureSpaceWidth(*sample);
  ASSERT_GT(word, 0.0f);
  ASSERT_GT(space, 0.0f);
  auto fiveWords = [&](float share) {
    const float edge = 290.0f;
    std::vector<std::unique_ptr<CTextLine>> lines;
    Words first;
    float x = edge - 5.0f * word - 4.0f * share * space;
    for (int k = 0; k < 5; ++k) {
      first.push_back(MakeWord(page, L"word", {x, 100, x + word, 112}));
      x += word + share * space;
    }
    lines.push_back(export_test::MakeLine(std::move(first)));
    Words last;
    last.push_back(MakeWord(page, L"word", {100, 114, 100 + word, 126}));
    last.push_back(MakeWord(page, L"word", {edge - word, 114, edge, 126}));
    lines.push_back(export_test::MakeLine(std::move(last)));
    auto block = export_test::MakeBlock(std::move(lines));
    block->SetAlignment(TextAlignment::kJustified);
    return block;
  };
  // Spaces of 1.3 fit; of 0.9 (TeX's tight lines) single spaces set the
  // line past the edge: it is stretched all the same, its spaces at a
  // smaller size that fits (Impress set the line past the box's edge, and
  // the box grew to it with every stretched line in it); spaces of 0.3
  // would need them below half their size, and the block keeps whole
  // spaces.
  const struct {
    float share;
    size_t rightIndents;
    bool smallerSpaces;
  } tight[] = {{1.3f, 1, false}, {0.9f, 1, true}, {0.3f, 0, false}};
  for (const auto& c : tight) {
    ExportSetup setup(kLayoutTargetPowerPoint97, page.Page());
    ASSERT_TRUE(ExportBlock(setup, *fiveWords(c.share), 0, {800, 800, 2320, 1136}, 3.0f)) << c.share;
    EXPECT_EQ(setup.log->Find("SetFrameRightIndent").size(), c.rightIndents) << c.share;
    std::vector<std::string> sizes;
    for (const auto& call : setup.log->Find("SetFontSize")) sizes.push_back(call.Text());
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_EQ(sizes.size(), c.smallerSpaces ? 2u : 1u) << c.share << ": " << (sizes.empty() ? "" : sizes.front());
  }
}

// A PowerPoint 97 block's gaps of one and a half spaces or more become tabs
// to stops where the next words start (the writer sets them; whole spaces
// left an unruled table's columns up to half a space off), counted from the
// paragraph's left margin. A block where a tab would stop at another
// line's stop before its own word keeps whole spaces and sets no stop.
TEST(ParagraphRecord, PowerPoint97ColumnGapsBecomeTabs) {
  struct Case {
    const char* name;
    // The second line's second word's start.
    float secondColumn;
    bool tabs;
  } cases[] = {{"aligned columns", 160.0f, true}, {"a stop before another line's word", 190.0f, false}};
  for (const Case& c : cases) {
    TestPage page;
    std::vector<std::unique_ptr<CTextLine>> lines;
    Words first;
    first.push_back(MakeWord(page, L"word", {120, 100, 145, 112}));
    first.push_back(MakeWord(page, L"word", {160, 100, 185, 112}));
    first.push_back(MakeWord(page, L"word", {220, 100, 245, 112}));
    lines.push_back(export_test::MakeLine(std::move(first)));
    Words second;
    second.push_back(MakeWord(page, L"word", {120, 114, 145, 126}));
    second.push_back(MakeWord(page, L"word", {c.secondColumn, 114, c.secondColumn + 25, 126}));
    lines.push_back(export_test::MakeLine(std::move(second)));
    auto block = export_test::MakeBlock(std::move(lines));
    ExportSetup setup(kLayoutTargetPowerPoint97, page.Page());
    // The frame starts at 100 points, the block 20 points in.
    ASSERT_TRUE(ExportBlock(setup, *block, 0, {800, 800, 2320, 1136})) << c.name;
    const std::vector<std::string> texts = RunTexts(*setup.log);
    const size_t tabs = static_cast<size_t>(std::count(texts.begin(), texts.end(), "\\t"));
    const auto added = setup.log->Find("AddTab");
    if (!c.tabs) {
      EXPECT_EQ(tabs, 0u) << c.name;
      EXPECT_TRUE(added.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(tabs, 3u) << c.name;
    ASSERT_EQ(added.size(), 3u) << c.name;
    // Stops 40 and 100 points (320 and 800 master units) past the left
    // margin at 120 points, with the whole spaces of each gap to fall back
    // on.
    const float space = MeasureSpaceWidth(*MakeWord(page, L"word", {0, 0, 10, 12}));
    ASSERT_GT(space, 0.0f);
    const struct {
      int stop;
      float gap;
    } want[] = {{320, 15.0f}, {800, 35.0f}, {320, 15.0f}};
    for (size_t i = 0; i < 3; ++i) {
      int from = 0, stop = 0, spaces = 0;
      ASSERT_EQ(std::sscanf(added[i].Text().c_str(), "AddTab(%d,%d,%d)", &from, &stop, &spaces), 3) << added[i].Text();
      EXPECT_EQ(stop, want[i].stop) << added[i].Text();
      // Within a space of the gap (what a gap misses is owed to the next).
      EXPECT_NEAR(static_cast<float>(spaces), want[i].gap / space, 1.0f) << added[i].Text();
    }
  }
}

// A PowerPoint 97 list label the writer does not draw is followed by a tab
// where the item's text starts at the left margin of its later lines:
// Impress takes a hanging first line's tab to that margin, wherever the
// label's glyphs end (whole spaces left the text a few points off), and no
// stop is set. A label over lines that start under it, or an item of one
// line, gets its tab to a stop at its text, as any wide gap does.
TEST(ParagraphRecord, PowerPoint97LabelsTabToTheirText) {
  struct Case {
    float nextLine;
    size_t stops;
  } cases[] = {{130.0f, 0}, {100.0f, 1}, {0.0f, 1}};
  for (const Case& c : cases) {
    TestPage page;
    std::vector<std::unique_ptr<CTextLine>> lines;
    Words first;
    first.push_back(MakeWord(page, L"\u2022", {100, 100, 105, 112}));
    first.push_back(MakeWord(page, L"item", {130, 100, 155, 112}));
    lines.push_back(export_test::MakeLine(std::move(first)));
    if (c.nextLine > 0.0f) {
      Words more;
      more.push_back(MakeWord(page, L"more", {c.nextLine, 114, c.nextLine + 25, 126}));
      lines.push_back(export_test::MakeLine(std::move(more)));
    }
    auto block = export_test::MakeBlock(std::move(lines));
    block->bullet.isBullet = true;
    block->bullet.bulletText = L"\u2022";
    ExportSetup setup(kLayoutTargetPowerPoint97, page.Page());
    ASSERT_TRUE(ExportBlock(setup, *block, 0, {800, 800, 2320, 1136}));
    const std::vector<std::string> texts = RunTexts(*setup.log);
    ASSERT_GE(texts.size(), 3u) << c.nextLine;
    EXPECT_EQ(texts[0], "\u2022") << c.nextLine;
    EXPECT_EQ(texts[1], "\\t") << c.nextLine;
    EXPECT_EQ(setup.log->Find("AddTab").size(), c.stops) << c.nextLine;
  }
}

}  // namespace
