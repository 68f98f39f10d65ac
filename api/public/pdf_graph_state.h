#pragma once

// A graph state: line width, cap, join, miter limit and dash. A host may
// pass its own implementation wherever the library takes one; every slot
// is read. The slots leave the last error as it was. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfGraphState : public IPdfUnknown {
 public:
  virtual int32_t GetDashCount() = 0;        // slot 5
  // Slot 6. The dash lengths (GetDashCount of them), valid while the object
  // lives; may be null when there are none.
  virtual const float* GetDashArray() = 0;
  virtual float GetDashPhase() = 0;          // slot 7
  virtual int32_t GetLineCap() = 0;          // slot 8: 0 butt, 1 round, 2 square
  virtual int32_t GetLineJoin() = 0;         // slot 9: 0 miter, 1 round, 2 bevel
  virtual float GetLineWidth() = 0;          // slot 10
  virtual float GetMiterLimit() = 0;         // slot 11
};
