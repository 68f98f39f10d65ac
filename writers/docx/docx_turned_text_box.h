#pragma once

// CDocxTurnedTextBox: a line of text outside the page's text frames (a
// word run: rotated or slanted text) as a VML group turned by the run's
// rotation about its centre, holding one text box as large as the group
// whose one paragraph carries the text on a line that does not wrap. Word
// and LibreOffice both turn a group's text boxes with the group and print
// their text as text.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

class CDocxLayoutTarget;

class CDocxTurnedTextBox final : public IWordRunTarget {
 public:
  // Writes into the anchor paragraph's current run at Finish; without an
  // anchor paragraph the object writes nothing.
  explicit CDocxTurnedTextBox(std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxTurnedTextBox() override = default;

  // Slots 0 to 3: the box of the text before its turn, in twips, and the
  // z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slots 8, 9: the text's colour; opacity 0 writes it invisible.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetOpacity(float opacity) override { invisible_ = !(opacity > 0.0f); }
  // Slot 11: the group, its text box and the paragraph.
  void Finish() override;
  // Slots 12 to 17: kept for Finish.
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold != 0; }
  void SetItalic(uint8_t italic) override { italic_ = italic != 0; }

 private:
  std::weak_ptr<CDocxLayoutTarget> target_;
  LayoutRect bounds_;
  int32_t zIndex_ = 0;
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
