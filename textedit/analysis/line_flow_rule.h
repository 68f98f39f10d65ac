#pragma once

// The base of the line rules that read the stage's line cursor: it keeps
// the cursor and, for one evaluation, the previous, current and next
// lines the cursor points at.

#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "textedit/analysis/block_rule.h"

namespace textedit::analysis {

class CLineFlowRule : public CLineRule {
 public:
  explicit CLineFlowRule(const CPdfiumMatrix& transform) : transform_(transform) {}

  // Stores the cursor (not owned).
  void SetContext(LineCursor* cursor) override { cursor_ = cursor; }

  // Clears the three lines, then loads them: false without a cursor, when
  // the cursor has no previous line or a wrapper there, or when `line` is
  // null or a wrapper. The next line stays empty when the cursor has none
  // or a wrapper there.
  bool LoadLines(const std::shared_ptr<CAnalysisItem>& line);

  LineCursor* GetCursor() const { return cursor_; }
  const std::shared_ptr<CAnalysisItem>& GetCurrentLine() const { return current_; }
  const std::shared_ptr<CAnalysisItem>& GetPreviousLine() const { return previous_; }
  const std::shared_ptr<CAnalysisItem>& GetNextLine() const { return next_; }
  const CPdfiumMatrix& GetTransform() const { return transform_; }

 private:
  CPdfiumMatrix transform_;
  LineCursor* cursor_ = nullptr;
  std::shared_ptr<CAnalysisItem> current_;
  std::shared_ptr<CAnalysisItem> previous_;
  std::shared_ptr<CAnalysisItem> next_;
};

}  // namespace textedit::analysis
