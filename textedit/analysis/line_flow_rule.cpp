/*
 * Loads the lines around the cursor for one evaluation of a derived rule, refusing pairs that
 * involve a wrapper.
 */
#include "textedit/analysis/line_flow_rule.h"

#include "textedit/analysis/analysis_item.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

namespace {

// Dereferences the item, so callers test for null first.
bool IsWrapper(const std::shared_ptr<CAnalysisItem>& item) { return item->GetItemType() == kWrapperItemType; }

}  // namespace

bool CLineFlowRule::LoadLines(const std::shared_ptr<CAnalysisItem>& line) {
  // Clearing first means a refused load leaves no lines from an earlier evaluation.
  current_.reset();
  previous_.reset();
  next_.reset();
  if (cursor_ == nullptr) return false;
  if (!cursor_->previousLine || IsWrapper(cursor_->previousLine)) return false;
  if (!line || IsWrapper(line)) return false;
  current_ = line;
  previous_ = cursor_->previousLine;
  if (cursor_->nextLine && !IsWrapper(cursor_->nextLine)) next_ = cursor_->nextLine;
  return true;
}

}  // namespace textedit::analysis
