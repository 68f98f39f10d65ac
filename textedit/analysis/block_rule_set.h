#pragma once

// The rules of one decision and their vote: the decision passes when every
// rule applies and the weighted sum of the scores reaches the threshold.

#include <cstdint>
#include <list>
#include <memory>

#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

// Operations in slot order.
template <typename Rule>
class CBlockRuleSet {
 public:
  using First = typename Rule::FirstType;
  using Second = typename Rule::SecondType;
  using Context = typename Rule::ContextType;

  // slot 0
  virtual float GetThreshold() const { return threshold_; }
  // slot 1: stored only when 0 <= t <= 100 (NaN is ignored).
  virtual void SetThreshold(float t) {
    if (t >= 0.0f && t <= 100.0f) threshold_ = t;
  }
  // slot 2: hands the context to every rule in order; false for an empty
  // set.
  virtual bool SetContext(Context context = Context{}) {
    if (rules_.empty()) return false;
    for (const auto& rule : rules_) rule->SetContext(context);
    return true;
  }
  // slot 3: false for an empty set and at the first rule that does not
  // apply (later rules are not asked); else sum of weight x score >=
  // threshold, in single precision.
  virtual bool Evaluate(const std::shared_ptr<First>& first, const std::shared_ptr<Second>& second) {
    if (rules_.empty()) return false;
    float sum = 0.0f;
    for (const auto& rule : rules_) {
      const RuleResult result = rule->Evaluate(first, second);
      if (!result.applies) return false;
      const float product = rule->GetWeight() * static_cast<float>(result.score);
      sum = sum + product;
    }
    return sum >= threshold_;
  }
  // slot 4: appends; the same rule may stand in several sets or twice.
  virtual void AddRule(const std::shared_ptr<Rule>& rule) { rules_.push_back(rule); }
  // slot 5: the threshold stays.
  virtual void Clear() { rules_.clear(); }
  // slot 6
  virtual uint64_t Count() const { return rules_.size(); }
  // slot 7
  virtual ~CBlockRuleSet() = default;

 private:
  float threshold_ = 0.0f;
  std::list<std::shared_ptr<Rule>> rules_;
};

// The five families that vote in sets.
using CPieceRuleSet = CBlockRuleSet<CPieceRule>;
using CItemPairRuleSet = CBlockRuleSet<CItemPairRule>;
using CLineRuleSet = CBlockRuleSet<CLineRule>;
using CGroupingRuleSet = CBlockRuleSet<CGroupingRule>;
using CRegionPieceRuleSet = CBlockRuleSet<CRegionPieceRule>;

}  // namespace textedit::analysis
