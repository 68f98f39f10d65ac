/*
 * Checks how a rule set turns the answers of its rules into one yes or no. Each score is
 * multiplied by its rule's weight and the sum must reach the threshold, while a rule that does not
 * apply refuses at once, whatever the sum. FixedRule supplies the answers and counts its calls,
 * which shows where a vote stopped. The other tests cover refused settings, clearing and the
 * conversion of float scores.
 */
#include "textedit/analysis/block_rule_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {
namespace {

// A rule with a fixed answer that counts its evaluations and, as a line
// rule may, writes the cursor it was given.
class FixedRule : public CLineRule {
 public:
  FixedRule(bool applies, int32_t score, float weight = 1.0f) : result_{applies, score} { SetWeight(weight); }
  void SetContext(LineCursor* cursor) override { cursor_ = cursor; }
  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>&, const std::shared_ptr<CLineGroup>&) override {
    ++calls;
    // The cursor is null in tests that evaluate without calling SetContext.
    if (cursor_ != nullptr) cursor_->state += 1;
    return result_;
  }
  int calls = 0;

 private:
  RuleResult result_;
  LineCursor* cursor_ = nullptr;
};

// `results` and `weights` are read with the same index, so they must be equally long.
struct VoteCase {
  std::vector<RuleResult> results;
  std::vector<float> weights;
  bool passes;
};

TEST(BlockRuleSet, VotesByWeightedScoresAndVetoes) {
  const VoteCase cases[] = {
      {{}, {}, false},                                   // an empty set, although 0 >= 0
      {{{true, 0}, {true, 0}}, {1.0f, 1.0f}, true},      // neutral answers pass
      {{{true, 3}, {true, -5}}, {1.0f, 0.5f}, true},     // 3 - 2.5 = 0.5
      {{{true, 3}, {true, -2}}, {0.5f, 1.0f}, false},    // 1.5 - 2 = -0.5
      {{{true, 5}, {false, 10}}, {1.0f, 1.0f}, false},   // a veto whatever the sum
      {{{false, 0}}, {0.0f}, false},                     // weight 0 still vetoes
      {{{true, -100}}, {0.0f}, true},                    // weight 0 silences the score
  };
  for (const VoteCase& c : cases) {
    CLineRuleSet set;
    for (size_t i = 0; i < c.results.size(); ++i) {
      set.AddRule(std::make_shared<FixedRule>(c.results[i].applies, c.results[i].score, c.weights[i]));
    }
    // Null arguments are enough, because FixedRule ignores the item and the group.
    EXPECT_EQ(set.Evaluate(nullptr, nullptr), c.passes) << c.results.size() << " rules";
  }
}

TEST(BlockRuleSet, AVetoStopsTheVoteBeforeLaterRules) {
  CLineRuleSet set;
  auto first = std::make_shared<FixedRule>(true, 1);
  auto veto = std::make_shared<FixedRule>(false, 0);
  auto after = std::make_shared<FixedRule>(true, 1);
  set.AddRule(first);
  set.AddRule(veto);
  set.AddRule(after);
  LineCursor cursor;
  EXPECT_TRUE(set.SetContext(&cursor));
  EXPECT_FALSE(set.Evaluate(nullptr, nullptr));
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(veto->calls, 1);
  EXPECT_EQ(after->calls, 0);
  // `first` and `veto` each added 1.
  EXPECT_EQ(cursor.state, 2);  // the rule after the veto wrote nothing
}

TEST(BlockRuleSet, WeightsAndThresholdsOutsideTheirRangesAreIgnored) {
  FixedRule rule(true, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    float expected;
  } weights[] = {{2.0f, 2.0f}, {0.0f, 0.0f}, {2.5f, 0.0f}, {-0.1f, 0.0f}, {nan, 0.0f}, {1.25f, 1.25f}};
  // The rows depend on their order, as one rule serves them all: 2.5 is refused, so the 0 set just
  // before must remain.
  for (const auto& w : weights) {
    rule.SetWeight(w.value);
    EXPECT_EQ(rule.GetWeight(), w.expected) << w.value;
  }
  CLineRuleSet set;
  set.SetThreshold(100.0f);
  EXPECT_EQ(set.GetThreshold(), 100.0f);
  set.SetThreshold(100.5f);
  set.SetThreshold(nan);
  set.SetThreshold(-1.0f);
  // One check covers the three refused values, as accepting any of them would have replaced 100.
  EXPECT_EQ(set.GetThreshold(), 100.0f);
}

TEST(BlockRuleSet, ContextAndClearOnEmptyAndFilledSets) {
  CItemPairRuleSet pairs;
  EXPECT_FALSE(pairs.SetContext());
  CLineRuleSet set;
  LineCursor cursor;
  EXPECT_FALSE(set.SetContext(&cursor));
  auto rule = std::make_shared<FixedRule>(true, 0);
  set.AddRule(rule);
  set.AddRule(rule);  // the same rule twice lengthens the set
  set.SetThreshold(7.0f);
  EXPECT_EQ(set.Count(), 2u);
  // Clear removes the rules but keeps the threshold.
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_EQ(set.GetThreshold(), 7.0f);
  EXPECT_FALSE(set.Evaluate(nullptr, nullptr));
}

// Fractions move to the next whole number away from zero, 0.3 to 1 and -0.3 to -1, but 0.005 still
// counts as 0. Results stay within -100 and 100, infinities included, and NaN gives 0.
TEST(RuleScore, FloatScoresRoundAwayFromZeroAndClamp) {
  const struct {
    float v;
    int32_t score;
  } cases[] = {{0.3f, 1},  {0.0f, 0},  {-0.3f, -1},    {2.0f, 2},       {-2.0f, -2},     {0.005f, 0},
               {500.0f, 100}, {-500.0f, -100}, {INFINITY, 100}, {-INFINITY, -100}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(ConvertRuleScore(c.v), c.score) << c.v;
}

}  // namespace
}  // namespace textedit::analysis
