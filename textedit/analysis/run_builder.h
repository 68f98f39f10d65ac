#pragma once

// The layout pass's run builder as the analysis calls it: between the
// analysis stages it turns a line item's pieces into run elements.

#include <memory>
#include <vector>

namespace textedit::analysis {

struct AnalysisBlock;
class CRunElement;
class CTextPiece;

class RunBuilder {
 public:
  // Keeps the block whose transform measures the runs; true.
  virtual bool Attach(const std::shared_ptr<AnalysisBlock>& block) = 0;
  // Appends one run element per run built from the pieces; true.
  virtual bool BuildRuns(const std::vector<std::shared_ptr<CTextPiece>>& pieces,
                         std::vector<std::shared_ptr<CRunElement>>* runs) = 0;

  virtual ~RunBuilder() = default;
};

}  // namespace textedit::analysis
