#include "textedit/analysis/piece_rules.h"

#include <gtest/gtest.h>

#include "piece_fixture.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::MakeLine;
using testing::MakePiece;

// A line of one piece "word" ending at x = 100, and a piece `gap` to the
// right of it; every space width is 5.
RuleResult GapVote(float factor, float gap, const std::wstring& lineText = L"word", const std::wstring& pieceText = L"next") {
  auto line = MakeLine({MakePiece(Box(60, 100, 0, 10), lineText, 5.0f)});
  auto piece = MakePiece(Box(100 + gap, 130 + gap, 0, 10), pieceText, 5.0f);
  CPieceGapRule rule(CPdfiumMatrix(), factor);
  return rule.Evaluate(piece, line);
}

TEST(PieceGapRule, ScoresTheGapInUnitsOfTheMeanSpacing) {
  const struct {
    float factor;
    float gap;
    std::wstring lineText;
    std::wstring pieceText;
    bool applies;
    int32_t score;
  } cases[] = {
      {3.0f, 0, L"word", L"next", true, 2},
      {3.0f, 10, L"word", L"next", true, 0},
      {3.0f, 15, L"word", L"next", true, 0},
      {3.0f, 20, L"word", L"next", true, -2},
      {3.0f, 14, L"word", L"next", true, 0},     // just within: 3 - 1 - 2.8 < 0 gives 0
      {3.0f, 16, L"word", L"next", true, -1},    // just beyond: 2 x (3 - 3.2) = -0.4
      {3.0f, 600, L"word", L"next", true, -100},  // clamped
      {3.0f, -20, L"word", L"next", true, 6},     // overlapping pieces score the slack
      // One trailing blank on the line: allowance 2.34 units.
      {3.0f, 10, L"word ", L"next", true, 0},
      {3.0f, 5, L"word ", L"next", true, 1},
      // A colon ends a label: the factor 5 falls to 2.
      {5.0f, 5, L"Name: ", L"next", true, 0},
      {5.0f, 5, L"Name", L"next", true, 3},
      {12.0f, 5, L"Name:", L"next", true, 10},
      {2.0f, 0, L"Name:", L"next", true, 1},
      // Five blanks leave a negative allowance (-0.3): only a gap of at
      // most 1 - 0.3 x 5 = -0.5 passes, with score 0.
      {3.0f, -1.0f, L"wo   ", L"  xt", true, 0},
      {3.0f, 0.0f, L"wo   ", L"  xt", false, 0},
  };
  for (const auto& c : cases) {
    const RuleResult r = GapVote(c.factor, c.gap, c.lineText, c.pieceText);
    EXPECT_EQ(r.applies, c.applies) << c.factor << " gap " << c.gap;
    if (c.applies) {
      EXPECT_EQ(r.score, c.score) << c.factor << " gap " << c.gap;
    }
  }
}

TEST(PieceGapRule, AFixedUnitWidthReplacesThePiecesOwn) {
  auto line = MakeLine({MakePiece(Box(60, 100, 0, 10), L"word", 5.0f)});
  auto piece = MakePiece(Box(120, 150, 0, 10), L"next", 1.0f);
  CPieceGapRule rule(CPdfiumMatrix(), 3.0f);
  EXPECT_EQ(rule.Evaluate(piece, line).score, -8);  // unit 3: 2 x (3 - 6.67) = -7.33
  rule.SetUnitWidth(5.0f);
  EXPECT_EQ(rule.Evaluate(piece, line).score, -2);
}

TEST(PieceBaselineRule, SharedBaseLinesAndTheOnePieceFallback) {
  CPieceBaselineRule rule(CPdfiumMatrix(), 0.1f);
  auto line = MakeLine({MakePiece(Box(0, 40, 0, 10), L"word", 5.0f, 10.0f)});
  struct Case {
    CPdfiumRect box;
    float y;
    float size;
    bool applies;
  };
  const Case cases[] = {
      {Box(50, 90, 0, 10), 0.0f, 10.0f, true},     // the same base line
      {Box(50, 90, 0.9f, 10.9f), 0.9f, 10.0f, true},   // within 0.1 x 10
      {Box(50, 90, 5, 15), 5.0f, 10.0f, true},     // off the base line, overlap 5 of 10
      {Box(50, 90, 9.5f, 19.5f), 9.5f, 10.0f, false},  // overlap 0.5
      {Box(50, 90, 5, 15), 5.0f, 4.0f, false},     // sizes 4 and 10 differ by more than the smaller
      {Box(50, 90, 30, 40), 30.0f, 10.0f, false},  // the next line
  };
  for (const Case& c : cases) {
    auto piece = MakePiece(c.box, L"next", 5.0f, c.size);
    piece->SetOrigin(CPdfiumPoint(c.box.left, c.y));
    EXPECT_EQ(rule.Evaluate(piece, line).applies, c.applies) << c.box.bottom << " size " << c.size;
  }
  // With two pieces on the line, only a shared base line counts.
  auto two = MakeLine({MakePiece(Box(0, 40, 0, 10), L"a", 5.0f, 10.0f), MakePiece(Box(45, 60, 0, 10), L"b", 5.0f, 10.0f)});
  auto raised = MakePiece(Box(65, 90, 5, 15), L"c", 5.0f, 10.0f);
  raised->SetOrigin(CPdfiumPoint(65, 5));
  EXPECT_FALSE(rule.Evaluate(raised, two).applies);
}

TEST(PieceSizeJumpRule, AJumpBelowFourTenthsScoresAgainst) {
  CPieceSizeJumpRule rule{CPdfiumMatrix()};
  const struct {
    float lineSize;
    float pieceSize;
    int32_t score;
  } cases[] = {{10.0f, 3.9f, -1}, {10.0f, 4.5f, 0}, {10.0f, 0.0f, 0}, {3.9f, 10.0f, -1}, {0.0f, 0.0f, 0}};
  for (const auto& c : cases) {
    auto line = MakeLine({MakePiece(Box(0, 10, 0, 10), L"a", 5.0f, c.lineSize)});
    const RuleResult r = rule.Evaluate(MakePiece(Box(12, 20, 0, 10), L"b", 5.0f, c.pieceSize), line);
    EXPECT_TRUE(r.applies);
    EXPECT_EQ(r.score, c.score) << c.lineSize << " " << c.pieceSize;
  }
}

}  // namespace
}  // namespace textedit::analysis
