#pragma once

// CLineWordRun: a word run written as a text line of its own, for a writer
// that takes no word runs (ILayoutPage::AddWordRun gives none): one
// paragraph of one run in a box that does not wrap, turned by the run's
// rotation. It keeps what the export job sets and writes it all into the
// text line at Finish.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/layout_target.h"
#include "layout/export/stored_word_run.h"

class ITextLineTarget;

class CLineWordRun final : public CStoredWordRun {
 public:
  // `units` converts the font size; it must outlive the run.
  CLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units);

  // Opacity 0 writes the run invisible (its text kept, nothing painted).
  void SetOpacity(float opacity) override { invisible_ = !(opacity > 0.0f); }
  // Places the line (a box whose rotation lies in the second or fourth
  // quarter is handed over with its sides swapped about its centre, as a
  // line turned a quarter is) and writes its paragraph.
  void Finish() override;

 private:
  std::shared_ptr<ITextLineTarget> line_;
  ILayoutTarget& units_;
  bool invisible_ = false;
};

// The box of the same centre with width and height exchanged (what
// Finish hands over for a rotation in the second or fourth quarter, and
// what gives the box back from that).
LayoutRect SwapSidesAboutCentre(const LayoutRect& bounds);

// A run over `line`; null without a line.
std::shared_ptr<IWordRunTarget> MakeLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units);
