/*
 * Checks the yes-or-no answer, `applies`, that the line rules give when asked whether a line
 * continues the one before it. All tests but the first go through Judge, which puts the previous
 * line both in a cursor and in an open group, hands the cursor to the rule and then evaluates the
 * current line. The context has to be set before Evaluate, since a rule without one answers no.
 * The lines are plain boxes with a kind; where a test needs a numbering match or a text style, it
 * sets it on the finished line.
 */
#include "textedit/analysis/line_rules.h"

#include <gtest/gtest.h>

#include "layout/model/list_prefix_match.h"
#include "piece_fixture.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

std::shared_ptr<CLineItem> Line(CPdfiumRect box, int32_t kind = kPlainLine) {
  return MakeLine({MakePiece(box, L"line", 5.0f)}, kind);
}

// Evaluates `rule` on current after previous, in an open group of previous.
RuleResult Judge(CLineFlowRule& rule, const std::shared_ptr<CAnalysisItem>& previous,
                 const std::shared_ptr<CAnalysisItem>& current) {
  // The cursor lives only as long as this call, so every call gives the rule a new context before
  // evaluating.
  LineCursor cursor;
  cursor.previousLine = previous;
  auto open = std::make_shared<CLineGroup>(nullptr, false);
  open->children.push_back(previous);
  rule.SetContext(&cursor);
  return rule.Evaluate(current, open);
}

// Each refused call lacks exactly one thing: the cursor, the open group or the current line. The
// last call has all three and applies although its group is empty, so the previous line comes from
// the cursor.
TEST(LineRules, CommonStartNeedsCursorLinesAndOpenGroup) {
  CLinePitchRule rule(CPdfiumMatrix(), 2.0f);
  auto p = Line(Box(0, 100, 88, 100));
  auto c = Line(Box(0, 100, 68, 80));
  EXPECT_FALSE(rule.Evaluate(c, std::make_shared<CLineGroup>(nullptr, false)).applies);  // no cursor
  LineCursor cursor;
  cursor.previousLine = p;
  rule.SetContext(&cursor);
  EXPECT_FALSE(rule.Evaluate(c, nullptr).applies);
  EXPECT_FALSE(rule.Evaluate(nullptr, std::make_shared<CLineGroup>(nullptr, false)).applies);
  EXPECT_TRUE(rule.Evaluate(c, std::make_shared<CLineGroup>(nullptr, false)).applies);
}

TEST(LinePitchRule, BoundIsStrict) {
  CLinePitchRule rule(CPdfiumMatrix(), 2.0f);
  auto p = Line(Box(0, 100, 88, 100));                          // 12 high
  EXPECT_TRUE(Judge(rule, p, Line(Box(0, 100, 68, 80))).applies);   // tops 20 apart
  EXPECT_FALSE(Judge(rule, p, Line(Box(0, 100, 64, 76))).applies);  // 24 = 2 x 12
}

TEST(LineWidthRule, NarrowerAlwaysWiderByEightHeightsNever) {
  CLineWidthRule rule{CPdfiumMatrix()};
  auto p = Line(Box(0, 100, 90, 100));
  // Up to the previous line's width of 100 the rule applies even without runs. A width of 181 is
  // 81 more, just past the limit of 80, while 120 stays under that limit and depends on the edge
  // words.
  EXPECT_TRUE(Judge(rule, p, Line(Box(0, 40, 76, 86))).applies);
  EXPECT_TRUE(Judge(rule, p, Line(Box(0, 100, 76, 86))).applies);
  EXPECT_FALSE(Judge(rule, p, Line(Box(0, 181, 76, 86))).applies);  // wider than 8 x 10
  // A wider line without run elements has no edge-word room at all.
  EXPECT_FALSE(Judge(rule, p, Line(Box(0, 120, 76, 86))).applies);
}

TEST(NonListLineRule, ListLinesAndNumberedEdgeItemsDoNotContinue) {
  CNonListLineRule rule{CPdfiumMatrix()};
  auto p = Line(Box(0, 100, 90, 100));
  const struct {
    int32_t kind;
    bool numbered;
    bool applies;
  } cases[] = {{kPlainLine, false, true},      {kListLine, false, false}, {kNumberedItem, false, false},
               {kLeaderLine, false, false},    {kSeparatedCell, false, true}, {kEdgeItem, false, true},
               {kEdgeItem, true, false},       {kBareNumber, false, true}};
  for (const auto& cs : cases) {
    auto c = Line(Box(0, 100, 76, 86), cs.kind);
    // A default-constructed match is enough, as its presence alone turns kEdgeItem from continuing
    // to refused.
    if (cs.numbered) c->numberingMatch = std::make_shared<CListPrefixMatch>();
    EXPECT_EQ(Judge(rule, p, c).applies, cs.applies) << "kind " << cs.kind << " numbered " << cs.numbered;
  }
}

CPdfiumColor Gray(float v) {
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  const float values[] = {v};
  color.SetValue(values);
  return color;
}

TEST(SameStyleLineRule, DominantSizesAndColours) {
  CSameStyleLineRule rule(CPdfiumMatrix(), 0.3f);
  const CPdfiumColor black = Gray(0.0f);
  const CPdfiumColor grey = Gray(0.5f);
  // The style holds the addresses of the colours, so `black` and `grey` must outlive the lines in
  // the cases.
  const auto styled = [](float size, const CPdfiumColor* stroke, const CPdfiumColor* fill) {
    auto line = Line(Box(0, 100, 76, 86));
    line->textStyle.fontSize = size;
    line->textStyle.strokeColor = stroke;
    line->textStyle.fillColor = fill;
    return line;
  };
  // With a tolerance of 0.3 on size 10, a difference of 2.9 passes and 3.5 does not. The last row
  // has the same black and grey fills as the refused row above it, yet applies because the
  // previous line has no stroke colour.
  const struct {
    const char* name;
    std::shared_ptr<CLineItem> p;
    std::shared_ptr<CLineItem> c;
    bool applies;
  } cases[] = {
      {"sizes 10 and 12.9", styled(10, nullptr, nullptr), styled(12.9f, nullptr, nullptr), true},
      {"sizes 10 and 13.5", styled(10, nullptr, nullptr), styled(13.5f, nullptr, nullptr), false},
      {"same colours", styled(10, &black, &black), styled(10, &black, &black), true},
      {"other fill colour", styled(10, &black, &black), styled(10, &black, &grey), false},
      {"previous line without a stroke colour", styled(10, nullptr, &black), styled(10, &black, &grey), true},
  };
  for (const auto& cs : cases) EXPECT_EQ(Judge(rule, cs.p, cs.c).applies, cs.applies) << cs.name;
}

}  // namespace
}  // namespace textedit::analysis
