#pragma once

// The page collection of a public document (IPdfDocument slot 11). Hosts
// call the operations by position; later slots follow the last one listed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// The pages of a loaded document.
class IPdfPages : public IPdfUnknown {
 public:
  // Slot 5. The number of pages.
  virtual int32_t GetCount() = 0;
};
