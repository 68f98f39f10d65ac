/*
 * Checks the rules that decide whether a text line continues the paragraph before it. Line items
 * are built from plain coordinates, the neighbours go into a LineCursor, and the rule gets a
 * pointer to that cursor before it evaluates the current line. The cursor carries data both ways:
 * beside the returned result, the tests read back the state, flags and pitch held in it. It must
 * therefore outlive the evaluation, and the table loops make a fresh one per case so that nothing
 * carries over.
 */
#include "textedit/analysis/paragraph_flow_rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "piece_fixture.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakeRun;
using testing::MakeLine;
using testing::MakePiece;

// A line of size 10 from left to right whose top is `top` (10 high); each
// run element is a word of the given width laid out from the left edge.
std::shared_ptr<CLineItem> Line(float left, float right, float top,
                                std::vector<std::pair<std::wstring, float>> words = {}) {
  // The last argument is MakePiece's space width; the font size keeps its default of 0. The words
  // are added as runs afterwards, so the item's joined text stays "line" whatever they say.
  auto line = MakeLine({MakePiece(Box(left, right, top - 10, top), L"line", 10.0f)});
  float x = left;
  for (const auto& [text, width] : words) {
    line->runs.push_back(std::make_shared<FakeRun>(text, 10.0f, 0, Box(x, x + width, top - 10, top)));
    x += width;
  }
  return line;
}

std::shared_ptr<CLineGroup> GroupOf(const std::shared_ptr<CAnalysisItem>& item) {
  auto group = std::make_shared<CLineGroup>(nullptr, false);
  group->children.push_back(item);
  return group;
}

// The frame of every case: a column from 0 to 500.
LineCursor CursorOn(const std::shared_ptr<CAnalysisItem>& previous, const std::shared_ptr<CAnalysisItem>& next,
                    bool firstLine, float pitch) {
  LineCursor k;
  k.previousLine = previous;
  k.nextLine = next;
  k.frame = Box(0, 500, 0, 800);
  k.firstLine = firstLine;
  k.linePitch = pitch;
  // No case here expects -1, so a state of 0 afterwards proves that the rule wrote it.
  k.state = -1;
  return k;
}

TEST(LineFlowRule, LoadsLinesOnlyFromLineItems) {
  CIndentedLineRule rule(CPdfiumMatrix(), 4.0f);
  auto p = Line(0, 400, 100);
  auto c = Line(0, 400, 86);
  auto n = Line(0, 400, 72);
  auto wrapper = std::make_shared<CWrapperItem>(GroupOf(n));
  EXPECT_FALSE(rule.LoadLines(c));  // no cursor

  LineCursor k = CursorOn(p, n, false, 14);
  // The rule keeps the pointer, so the later edits of k take effect without a second SetContext.
  rule.SetContext(&k);
  ASSERT_TRUE(rule.LoadLines(c));
  EXPECT_EQ(rule.GetPreviousLine(), p);
  EXPECT_EQ(rule.GetNextLine(), n);

  k.nextLine = wrapper;  // a wrapper as the next line is left out
  ASSERT_TRUE(rule.LoadLines(c));
  EXPECT_FALSE(rule.GetNextLine());

  k.previousLine = wrapper;  // and refuses the evaluation as the previous one
  EXPECT_FALSE(rule.LoadLines(c));
  // The earlier load of c succeeded, so this shows that a refused load also clears the current
  // line.
  EXPECT_FALSE(rule.GetCurrentLine());
  // With a valid previous line again, the next two refusals can only come from the argument
  // itself.
  k.previousLine = p;
  EXPECT_FALSE(rule.LoadLines(nullptr));
  EXPECT_FALSE(rule.LoadLines(wrapper));
}

TEST(SoftLineBreak, FirstWordJoinsBracketElements) {
  // This line ends 100 short of the edge, too far for the 4-size limit, so the next line's first
  // word decides. The hyphen case has the same widths as the first one: joined, it would reach 495
  // and be soft, but a trailing hyphen ends the word at 410. The long word would reach 520, past
  // the edge, which is soft as well.
  auto a = Line(0, 400, 100);
  const struct {
    const char* name;
    std::vector<std::pair<std::wstring, float>> words;
    bool soft;
  } cases[] = {
      // 400 + 10 + 85 = 495 is within 2 sizes of the edge at 500.
      {"parenthesis and word", {{L"(", 10}, {L"word", 85}, {L"next", 40}}, true},
      {"parenthesis alone", {{L"(", 10}, {L"x", 10}}, false},
      {"word ending with a hyphen", {{L"pre-", 10}, {L"word", 85}}, false},
      {"a long first word", {{L"extraordinary", 120}}, true},
      {"no run elements", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSoftLineBreak(500, a, Line(0, 300, 86, c.words)), c.soft) << c.name;
  }
  // A line ending within 4 sizes of the edge breaks softly whatever follows.
  EXPECT_TRUE(IsSoftLineBreak(500, Line(0, 461, 100), nullptr));
  // 460 is exactly 4 x 10 from the edge, so the limit itself is already outside.
  EXPECT_FALSE(IsSoftLineBreak(500, Line(0, 460, 100), nullptr));
}

TEST(ParagraphFlowRule, FullLinesApplyWithoutTouchingTheFlags) {
  CParagraphFlowRule rule{CPdfiumMatrix()};
  auto p = Line(2, 498, 100);
  auto c = Line(2, 498, 86);
  // The recorded pitch of 7 deliberately disagrees with the real distance of 14: that it is still
  // 7 afterwards shows that full lines neither check nor replace it.
  LineCursor k = CursorOn(p, nullptr, true, 7);
  rule.SetContext(&k);
  const RuleResult r = rule.Evaluate(c, GroupOf(p));
  EXPECT_TRUE(r.applies);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(k.state, 0);
  EXPECT_TRUE(k.firstLine);
  EXPECT_FALSE(k.pitchMatch);
  EXPECT_FLOAT_EQ(k.linePitch, 7);
  EXPECT_FALSE(k.paragraphEnd);
}

TEST(ParagraphFlowRule, SecondLineOfAnIndentedParagraphSetsThePitch) {
  CParagraphFlowRule rule{CPdfiumMatrix()};
  auto p = Line(20, 470, 100);
  // Ends 35 short of the edge, inside the 4-size limit of 40, so the paragraph goes on although
  // the line after it is short. With no pitch recorded yet, 100 - 86 = 14 becomes the pitch.
  auto c = Line(20, 465, 86);
  auto n = Line(20, 300, 72, {{L"last", 40}});
  LineCursor k = CursorOn(p, n, true, 0);
  rule.SetContext(&k);
  EXPECT_TRUE(rule.Evaluate(c, GroupOf(p)).applies);
  EXPECT_EQ(k.state, 2);
  EXPECT_FALSE(k.firstLine);
  EXPECT_FLOAT_EQ(k.linePitch, 14);
  EXPECT_FALSE(k.paragraphEnd);
}

TEST(ParagraphFlowRule, ShortLastLineEndsTheParagraphAtTheRecordedPitch) {
  CParagraphFlowRule rule{CPdfiumMatrix()};
  auto p = Line(0, 480, 100);
  auto n = Line(0, 480, 60, {{L"Next", 50}, {L"para", 40}});
  const struct {
    float top;
    bool applies;
  } cases[] = {{86, true}, {80, false}};  // pitch 14 as recorded; 20 is 6 off, over half a line
  for (const auto& cs : cases) {
    // Ending at 300, the line would have had room for "Next" (300 + 50 = 350), which makes the
    // break after it a hard one.
    auto c = Line(0, 300, cs.top, {{L"End", 30}});
    LineCursor k = CursorOn(p, n, false, 14);
    rule.SetContext(&k);
    EXPECT_EQ(rule.Evaluate(c, GroupOf(p)).applies, cs.applies) << cs.top;
    EXPECT_EQ(k.paragraphEnd, cs.applies) << cs.top;
    // The rejected line at distance 20 must not replace the recorded pitch either.
    EXPECT_FLOAT_EQ(k.linePitch, 14) << cs.top;
  }
  // A line starting a size and more right of the previous one is no continuation.
  LineCursor k = CursorOn(p, n, false, 14);
  rule.SetContext(&k);
  EXPECT_FALSE(rule.Evaluate(Line(10, 300, 86), GroupOf(p)).applies);
  EXPECT_EQ(k.state, 0);
}

TEST(ParagraphFlowRule, CentredTitleLinesLeaveTheCentredState) {
  CParagraphFlowRule rule{CPdfiumMatrix()};
  // Both lines have their middle at 250, the middle of the frame. The rule gives no vote for them
  // but still records what it saw in the state, and firstLine stays set.
  auto p = Line(150, 350, 100, {{L"A", 10}, {L"centred", 70}});
  auto c = Line(170, 330, 86, {{L"Centred", 60}, {L"title", 50}});
  LineCursor k = CursorOn(p, nullptr, true, 0);
  rule.SetContext(&k);
  EXPECT_FALSE(rule.Evaluate(c, GroupOf(p)).applies);
  EXPECT_EQ(k.state, 3);
  EXPECT_TRUE(k.firstLine);
}

TEST(ParagraphFlowRule, NoCursorLeavesEverythingAlone) {
  CParagraphFlowRule rule{CPdfiumMatrix()};
  EXPECT_FALSE(rule.Evaluate(Line(0, 500, 86), nullptr).applies);
}

TEST(IndentedLineRule, IndentOfFourSizesWithinOne) {
  CIndentedLineRule rule(CPdfiumMatrix(), 4.0f);
  auto p = Line(5, 495, 100);
  auto n = Line(5, 495, 72);
  const struct {
    float indent;
    // The results fit an indent counted from the frame's edge at 0, with 4 x 10 = 40 expected: 35
    // is 5 off and passes, while 30 and 50 are exactly one size off and fail. Counted from the
    // previous line's start at 5, 50 would be only 5 off.
    bool applies;
  } cases[] = {{35, true}, {30, false}, {50, false}};
  for (const auto& cs : cases) {
    LineCursor k = CursorOn(p, n, false, 14);
    rule.SetContext(&k);
    EXPECT_EQ(rule.Evaluate(Line(cs.indent, 495, 86), nullptr).applies, cs.applies) << cs.indent;
  }
  LineCursor k = CursorOn(p, nullptr, false, 14);
  rule.SetContext(&k);
  EXPECT_FALSE(rule.Evaluate(Line(35, 495, 86), nullptr).applies);  // needs a next line
}

}  // namespace
}  // namespace textedit::analysis
