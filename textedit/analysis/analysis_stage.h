#pragma once

// The stage bases of the block analysis. Every stage kind has the same
// first slots (BuildRules, Run, GetRuleSet, SetRuleSet, destructor) and
// owns one rule set, made empty with threshold 0; the transformed base
// adds the block transform and the context, the block base the block (or
// item group) the stage works on.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule_set.h"

namespace textedit::analysis {

struct BlockContext;

template <typename Rule, typename Input, typename Output>
class CAnalysisStage {
 public:
  using RuleSet = CBlockRuleSet<Rule>;
  using InputList = std::vector<std::shared_ptr<Input>>;
  using OutputList = std::vector<std::shared_ptr<Output>>;

  CAnalysisStage() : ruleSet_(std::make_shared<RuleSet>()) {}

  // slot 0: fills the rule set on first use; false without one.
  virtual bool BuildRules() = 0;
  // slot 1
  virtual bool Run(InputList* input, OutputList* output) = 0;
  // slot 2
  virtual RuleSet* GetRuleSet() const { return ruleSet_.get(); }
  // slot 3
  virtual void SetRuleSet(const std::shared_ptr<RuleSet>& set) { ruleSet_ = set; }
  // slot 4
  virtual ~CAnalysisStage() = default;

 protected:
  std::shared_ptr<RuleSet> ruleSet_;
};

template <typename Rule, typename Input, typename Output>
class CTransformedStage : public CAnalysisStage<Rule, Input, Output> {
 public:
  CTransformedStage(const CPdfiumMatrix& transform, const std::shared_ptr<BlockContext>& context)
      : transform_(transform), context_(context) {}

  const CPdfiumMatrix& GetTransform() const { return transform_; }
  const std::shared_ptr<BlockContext>& GetContext() const { return context_; }

 protected:
  CPdfiumMatrix transform_;
  std::shared_ptr<BlockContext> context_;
};

template <typename Rule, typename Input, typename Output, typename Block>
class CBlockStage : public CTransformedStage<Rule, Input, Output> {
 public:
  using CTransformedStage<Rule, Input, Output>::CTransformedStage;

  void SetBlock(const std::shared_ptr<Block>& block) { block_ = block; }
  const std::shared_ptr<Block>& GetBlock() const { return block_; }

 protected:
  std::shared_ptr<Block> block_;
};

}  // namespace textedit::analysis
