/*
 * Runs the geometric rules on boxes and widths that no sound page would have, and on a line of
 * extreme length. The aim is robustness rather than right answers: whether a rule applies is left
 * open, and only bounded scores, finite measures and a normal return are required. The first test
 * crosses every box with every box and every width, so a bad value meets both good and bad
 * partners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "piece_fixture.h"
#include "textedit/analysis/block_rule_set.h"
#include "textedit/analysis/cell_rules.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/list_detection.h"
#include "textedit/analysis/pass_records.h"
#include "textedit/analysis/piece_rules.h"
#include "textedit/analysis/region_rule.h"
#include "textedit/analysis/separator_rules.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakeRun;
using testing::MakeLine;
using testing::MakePiece;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Zero-size, inverted and non-finite boxes and widths through every rule:
// each answers, scores stay within -100..100, nothing is undefined.
TEST(HostileGeometry, RulesAnswerForDegenerateAndNonFiniteBoxes) {
  // In order: a point, an inverted box, NaN, infinite extents, a huge box and one without width.
  // The huge one is finite, but its area of 1e60 overflows a float, so a rule can still end up
  // with infinity.
  const CPdfiumRect boxes[] = {Box(0, 0, 0, 0),       Box(10, 0, 10, 0),      Box(kNaN, kNaN, kNaN, kNaN),
                               Box(-kInf, kInf, -kInf, kInf), Box(0, 1e30f, 0, 1e30f), Box(5, 5, 0, 10)};
  // Each value serves as both the space width and the font size of a piece, so divisions by zero,
  // by a negative and by a tiny number all come up.
  const float widths[] = {0.0f, -1.0f, kNaN, kInf, 1e-30f};
  std::vector<std::shared_ptr<CItemPairRule>> pairRules = {
      std::make_shared<CSameLineRule>(CPdfiumMatrix()), std::make_shared<CItemGapRule>(CPdfiumMatrix(), 3.0f),
      std::make_shared<CItemSizeJumpRule>(CPdfiumMatrix()),
      std::make_shared<CEdgeAlignmentRule>(CPdfiumMatrix(), kAlignCentre, 1.0f)};
  // The last separator is a column line of infinite height at x -1..1. The vector is passed by
  // pointer and is declared out here so that it lasts as long as the rules.
  const std::vector<SeparatorBox> separators = {{0, 0, 0, 0, 0}, {kNaN, kNaN, kNaN, kNaN, 0}, {-1, 1, -kInf, kInf, 0}};
  pairRules.push_back(std::make_shared<CItemSeparatorRule>(CPdfiumMatrix(), &separators));
  std::vector<std::shared_ptr<CPieceRule>> pieceRules = {std::make_shared<CPieceGapRule>(CPdfiumMatrix(), 3.0f),
                                                         std::make_shared<CPieceBaselineRule>(CPdfiumMatrix(), 0.1f),
                                                         std::make_shared<CPieceSizeJumpRule>(CPdfiumMatrix()),
                                                         std::make_shared<CChildSeparatorRule>(CPdfiumMatrix(), &separators)};
  CRegionRule region;
  for (const CPdfiumRect& a : boxes) {
    for (const CPdfiumRect& b : boxes) {
      for (float w : widths) {
        auto pa = MakePiece(a, L"  ", w, w);
        auto la = MakeLine({pa});
        auto lb = MakeLine({MakePiece(b, L"x", w, w)});
        for (const auto& rule : pairRules) {
          const RuleResult r = rule->Evaluate(la, lb);
          // A NaN turned into an integer is undefined in C++, so a rule must deal with it before
          // it rounds; the bound catches a wild result.
          EXPECT_LE(std::abs(r.score), 100);
        }
        for (const auto& rule : pieceRules) {
          const RuleResult r = rule->Evaluate(pa, lb);
          EXPECT_LE(std::abs(r.score), 100);
        }
        region.SetContext(b);
        // The answer is dropped on purpose, as with the two cell rules below: the call only has to
        // return.
        region.Evaluate(pa, nullptr);
        CellRecordList cells = {std::make_shared<CellRecord>(la), std::make_shared<CellRecord>(lb)};
        // The rectangles are put in directly, so that the cell rules see the raw boxes whatever
        // the items made of them.
        cells[0]->rect = a;
        cells[1]->rect = b;
        CIntrudingItemRule(CPdfiumMatrix(), &cells).Evaluate(la, lb);
        CProjectionOverlapRule().Evaluate(cells[0], cells[1]);
        std::vector<std::shared_ptr<CRunElement>> runs = {std::make_shared<FakeRun>(L"Name:", w, 0, a, w),
                                                          std::make_shared<FakeRun>(L"x", w, 0, b, w)};
        // The gap is measured in blanks, so a width near zero would give an enormous quotient; the
        // count has to be limited before it becomes an integer.
        const int32_t blanks = CountBlankCellsAfter(runs, 0);
        EXPECT_LE(std::abs(blanks), 1000000);
      }
    }
  }
}

// A line of 10^5 one-character pieces: the measures and the vote stay
// linear and finite.
TEST(HostileGeometry, ALineOfManyOneCharacterPieces) {
  std::vector<std::shared_ptr<testing::FakePiece>> pieces;
  for (int i = 0; i < 100000; ++i) {
    // Each piece is 4 wide on a pitch of 5, leaving a gap of 1, and the last one ends at 499999.
    pieces.push_back(MakePiece(Box(i * 5.0f, i * 5.0f + 4.0f, 0, 10), L"x", 4.0f, 10.0f, i));
  }
  auto line = MakeLine(pieces);
  EXPECT_EQ(line->charTotal, 100000);
  EXPECT_TRUE(std::isfinite(GetMeanPieceWidth(*line)));
  CPieceRuleSet vote;
  vote.AddRule(std::make_shared<CPieceGapRule>(CPdfiumMatrix(), 3.0f));
  // The new piece starts at 500000, again 1 after the last, so it continues the line like the
  // others.
  EXPECT_TRUE(vote.Evaluate(MakePiece(Box(500000, 500004, 0, 10), L"y", 4.0f), line));
  // A very long run of digits is a number until the two closing dots, so the length must neither
  // exhaust the test nor sway it.
  EXPECT_FALSE(IsNumberText(std::wstring(100000, L'1') + L".."));
}

}  // namespace
}  // namespace textedit::analysis
