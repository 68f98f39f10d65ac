#pragma once

// The main interface of a shading object (slots 5 to 17 in
// pdf_page_object_main.h), then its own: its shading. Header-only: hosts
// include it.

#include "pdf_page_object_main.h"
#include "pdf_shading.h"

class IPdfShadingObject : public IPdfPageObjectMain {
 public:
  // Slot 18. The shading drawn (a new object).
  virtual IPdfShading* GetShading() = 0;
  // Slot 19. Draws the shading given; false with 0x80004003 for null or a
  // foreign object.
  virtual bool SetShading(IPdfShading* shading) = 0;
};
