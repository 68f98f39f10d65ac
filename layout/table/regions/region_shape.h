#pragma once

// CRegionShape: a shape the frame region analysis finds: a box or large
// circle (CBoxShape), a rectangle closed by four rulings (CRuledFrameShape)
// or two nearly equal nested shapes (CDoubleFrameShape). Shapes are held by
// shared pointers; the nesting reads and raises their levels.

#include <cstdint>
#include <vector>

#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_rect.h"

class CRegionShape {
 public:
  virtual ~CRegionShape() = default;

  // 0 box, 1 ruled frame, 2 double frame.
  virtual int32_t GetKind() const = 0;
  // The rulings that draw the shape (copies made when the shape was
  // found).
  virtual std::vector<CRulingLine> GetHorizontalRulings() const = 0;
  virtual std::vector<CRulingLine> GetVerticalRulings() const = 0;
  // The mean thickness of the frame's lines (of a double frame: the mean
  // gap between its two rectangles); 0 for a box.
  virtual float GetLineWidth() const = 0;
  // Whether the rectangle is at least as large as its lines are thick.
  virtual bool IsValid() const = 0;
  // The nesting level; a level not yet given is settled on the first ask.
  virtual int32_t GetLevel() = 0;
  virtual void SetLevel(int32_t value) { level = value; }

  CPdfiumRect rect;
  int32_t level = -1;
};
