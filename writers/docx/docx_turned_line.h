#pragma once

// CDocxTurnedLine: the text line a word run (rotated or slanted text) is
// written into (layout/export's CLineWordRun): a VML group turned about
// its centre by the line's rotation, holding one text box as large as the
// group whose paragraphs do not wrap. LibreOffice turns a group's text
// boxes with the group and prints their text; a WordArt shape's text it
// draws only as outlines, and a lone turned text box it prints upright.

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class CDocxLayoutTarget;
class CDocxTextLineBox;

class CDocxTurnedLine final : public ITextLineTarget {
 public:
  // The group goes into the anchor paragraph's current run at the first
  // paragraph; without an anchor paragraph the line writes nothing.
  explicit CDocxTurnedLine(std::weak_ptr<CDocxLayoutTarget> target);
  ~CDocxTurnedLine() override = default;

  // Slots 0 to 3: the box in twips, as text lines take it (sides swapped
  // about the centre for a rotation in the second or fourth quarter), and
  // the z-index.
  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zIndex_; }
  void SetZOrder(int32_t zOrder) override { zIndex_ = zOrder; }
  // Slot 4: a new paragraph in the group's text box; the group is written
  // at the first, with the box, rotation and z-index set by then.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slot 6: clockwise degrees.
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  // Slots 8 to 12: a word run's line is horizontal in its box and has
  // neither fill nor rule.
  void SetVertical(uint8_t) override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleWidth(float) override {}

 private:
  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<CDocxTextLineBox> box_;
  bool placed_ = false;
  LayoutRect bounds_;
  int32_t zIndex_ = 0;
  int32_t rotation_ = 0;
};
