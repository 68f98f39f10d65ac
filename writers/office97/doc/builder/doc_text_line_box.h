#pragma once

// CDocTextLineBox: a text line that the exporter places on its own, as a
// floating OfficeArt text box positioned on the page, without inner
// margins and with text wrapping as if it were not there. Its text goes
// into the document's text-box story; every text body after the box's
// first begins after a paragraph mark. Rotation and direction set the
// box's text flow (txflTextFlow); fill and rule stay those of the shape.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace doc97 {

class CWordFile;
struct CDocShapeEntry;

class CDocTextLineBox final : public CStoredPlacement<ITextLineTarget> {
 public:
  CDocTextLineBox(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> shape);
  ~CDocTextLineBox() override = default;

  // Slot 0: stores the rectangle and places the shape's FSPA on the page
  // (bx 1, by 1, wr 3, wrk 0).
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 4: a text body on the text-box story.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  int32_t GetRotation() override { return rotation_; }
  // Slots 6, 8: store the value and set txflTextFlow.
  void SetRotation(int32_t degrees) override;
  uint8_t IsVertical() override { return vertical_ ? 1 : 0; }
  void SetVertical(uint8_t vertical) override;
  // Slots 9 to 12: no effect.
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleColor(uint8_t, uint8_t, uint8_t) override {}
  void SetRuleWidth(float) override {}

 private:
  void WriteTextFlow();

  std::weak_ptr<CWordFile> file_;
  std::shared_ptr<CDocShapeEntry> shape_;
  bool vertical_ = false;
  int32_t rotation_ = 0;
  uint32_t bodyCount_ = 0;
};

// The MSOTXFL code of a rotation (0, 90, 180, 270; any other value gives 0)
// for a horizontal or vertical line.
uint32_t TextFlowFor(int32_t rotation, bool vertical);

}  // namespace doc97
