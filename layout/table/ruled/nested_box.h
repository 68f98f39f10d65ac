#pragma once

// CNestedBox: a double frame, two nearly equal boxes one inside the other.
// It stands where the outer box stands; its border runs between the two
// boxes, its fill is the inner box's.
//
// Double frames can hold double frames to any depth; every operation and
// the destructor walk them without recursion.

#include "layout/table/ruled/ruled_box.h"

class CNestedBox final : public CRuledBox {
 public:
  CNestedBox(std::shared_ptr<CRuledBox> outerBox, std::shared_ptr<CRuledBox> innerBox);
  ~CNestedBox() override;

  // The inner box's sources followed by the outer box's; empty when a box
  // is missing.
  std::vector<std::shared_ptr<CPathElement>> GetSources() const override;
  // Half the mean gap between the two boxes; 0 when a box is missing.
  float GetBorderWidth() const override;
  // The outer box's.
  const CPdfiumColor* GetBorderColor() const override;
  // The inner box's.
  const CPdfiumColor* GetFillColor() const override;
  // The inner box's; 255 without one.
  uint32_t GetFillAlpha() const override;
  // True when both boxes are present and tight.
  bool IsTightFrame() const override;
  // The larger of the two boxes' answers.
  uint64_t GetTopOrder() const override;

  std::shared_ptr<CRuledBox> inner;
  std::shared_ptr<CRuledBox> outer;
};
