#pragma once

// CLineWordRun: a word run written as a text line of its own, for a writer
// that takes no word runs (ILayoutPage::AddWordRun gives none): one
// paragraph of one run in a box that does not wrap, turned by the run's
// rotation. It keeps what the export job sets and writes it all into the
// text line at Finish.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "layout/export/layout_target.h"

class ITextLineTarget;

class CLineWordRun final : public IWordRunTarget {
 public:
  // `units` converts the font size; it must outlive the run.
  CLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units);

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Opacity 0 writes the run invisible (its text kept, nothing painted).
  void SetOpacity(float opacity) override { invisible_ = !(opacity > 0.0f); }
  // Places the line (a box whose rotation lies in the second or fourth
  // quarter is handed over with its sides swapped about its centre, as a
  // line turned a quarter is) and writes its paragraph.
  void Finish() override;
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold != 0; }
  void SetItalic(uint8_t italic) override { italic_ = italic != 0; }

 private:
  std::shared_ptr<ITextLineTarget> line_;
  ILayoutTarget& units_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
  int32_t rotation_ = 0;
  std::wstring text_;
  std::wstring fontName_;
  float fontSize_ = 0.0f;
  bool bold_ = false;
  bool italic_ = false;
  bool invisible_ = false;
  bool coloured_ = false;
  uint8_t red_ = 0, green_ = 0, blue_ = 0;
};

// The box of the same centre with width and height exchanged (what
// Finish hands over for a rotation in the second or fourth quarter, and
// what gives the box back from that).
LayoutRect SwapSidesAboutCentre(const LayoutRect& bounds);

// A run over `line`; null without a line.
std::shared_ptr<IWordRunTarget> MakeLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units);
