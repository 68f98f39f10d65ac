#pragma once

// CDocWordRun: a run of words at an angle other than the page's (text
// turned by 45 degrees, upside down), which Word 97 text cannot carry. So
// that its words are not lost, Finish writes it as a stand-alone text line
// (`CDocTextLineBox`): a floating text box at the run's rectangle holding
// one run with the run's font, size, weight, slant and colour; a quarter
// turn keeps its text flow, any other angle reads horizontally; the box
// does not wrap its line (wrapText none). A run without text writes
// nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/stored_word_run.h"

namespace doc97 {

class CWordFile;

class CDocWordRun final : public CStoredWordRun {
 public:
  explicit CDocWordRun(const std::shared_ptr<CWordFile>& file) : file_(file) {}
  ~CDocWordRun() override = default;

  // Slots 0 to 3 and 8 to 17 are stored (CStoredWordRun) and used by
  // Finish; the opacity is not written.
  void SetOpacity(float) override {}
  // Slot 11: writes the text box once.
  void Finish() override;

 private:
  std::weak_ptr<CWordFile> file_;
  bool finished_ = false;
};

}  // namespace doc97
