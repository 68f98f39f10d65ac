#pragma once

// CRotatedTextFrame: a frame of words at an arbitrary angle: no reading
// direction, and a stored rotation in degrees.

#include "layout/model/text_frame.h"

class CRotatedTextFrame : public CTextFrame {
 public:
  explicit CRotatedTextFrame(int32_t rotation) : rotation(rotation) { direction = kNoDirection; }
  ~CRotatedTextFrame() override;

  int32_t GetRotation() const override { return rotation; }

  int32_t rotation;
};
