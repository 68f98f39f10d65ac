#pragma once

// The host's progress sink for document operations (saves and the like).
// Header-only: hosts implement it.

#include "pdf_unknown.h"

class IPdfProgress : public IPdfUnknown {
 public:
  // Slot 5. True asks the operation to stop.
  virtual bool IsStopRequested() = 0;
  // Slot 6. The range the following positions lie in.
  virtual void SetRange(float minimum, float maximum) = 0;
  // Slot 7. The operation's position: a fraction from 0.0 to 1.0 for saves.
  virtual void SetPosition(float position) = 0;
};
