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

#include "layout/export/graphic_targets.h"
#include "layout/export/stored_placement.h"

namespace doc97 {

class CWordFile;

class CDocWordRun final : public CStoredPlacement<IWordRunTarget> {
 public:
  explicit CDocWordRun(const std::shared_ptr<CWordFile>& file) : file_(file) {}
  ~CDocWordRun() override = default;

  // Slots 0 to 3 are stored (CStoredPlacement) and used by Finish.
  // Slots 8 to 17: stored, used by Finish; the opacity is not written.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetOpacity(float) override {}
  // Slot 11: writes the text box once.
  void Finish() override;
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold != 0; }
  void SetItalic(uint8_t italic) override { italic_ = italic != 0; }

 private:
  std::weak_ptr<CWordFile> file_;
  std::wstring text_;
  std::wstring fontName_;
  int32_t rotation_ = 0;
  float fontSize_ = 0.0f;
  bool bold_ = false;
  bool italic_ = false;
  bool hasColor_ = false;
  uint8_t color_[3] = {0, 0, 0};
  bool finished_ = false;
};

}  // namespace doc97
