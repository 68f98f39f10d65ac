#pragma once

// CPageRunBuilder: the run builder the layout pass hands to the analysis.
// For the pieces of one line it makes a line without paragraph, splits the
// pieces' text objects into words and space items, and hands out one run
// element per item; the items are taken out of the line and belong from
// then on to whoever adopts the element's run (the layout pass, into its
// lines). Runs nobody adopts are freed with the builder.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "textedit/analysis/run_builder.h"

namespace textedit {

class CTextRun;

class CPageRunBuilder : public analysis::RunBuilder {
 public:
  CPageRunBuilder();
  ~CPageRunBuilder() override;

  bool Attach(const std::shared_ptr<analysis::AnalysisBlock>& block) override;
  bool BuildRuns(const std::vector<std::shared_ptr<analysis::CTextPiece>>& pieces,
                 std::vector<std::shared_ptr<analysis::CRunElement>>* runs) override;

  // Hands over the run that an element of this builder stands for; null
  // when the builder holds no such run (or gave it away already).
  std::unique_ptr<CTextRun> Adopt(CTextRun* run);

 private:
  std::shared_ptr<analysis::AnalysisBlock> block_;
  // The runs made so far, until adopted (an adopted slot is empty), and
  // each run's slot.
  std::vector<std::unique_ptr<CTextRun>> runs_;
  std::unordered_map<const CTextRun*, size_t> slots_;
};

}  // namespace textedit
