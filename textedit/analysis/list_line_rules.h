#pragma once

// Item-pair rules about list lines, comment lines and leader lines.

#include <memory>

#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CLineItem;

// A numbered item of kind 2 in a letter format (upper or lower) whose
// trimmed text is its marker alone.
bool IsMarkerOnlyItem(const CLineItem& item);

// Speaks for joining a short list item b (its text at most two characters
// beyond its marker) to a; neutral in every other case. Always applies.
class CShortListItemRule : public CItemPairRule {
 public:
  explicit CShortListItemRule(float score) : score_(score) {}

  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;

 private:
  float score_;
};

// Applies (score 0) when a is a comment line of a source listing (at least
// ten characters after leading white space, starting with "//" or with "%"
// not followed by a number) and b's text is plain ASCII.
class CCommentLineRule : public CItemPairRule {
 public:
  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;
};

// +100 when either item is a leader-dot line, else 0. Always applies.
class CLeaderLineRule : public CItemPairRule {
 public:
  RuleResult Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) override;
};

}  // namespace textedit::analysis
