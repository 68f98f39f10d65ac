#pragma once

// CPdfiumBitmapDevice: the cairo driver over a platform bitmap. A 0x020
// bitmap (B, G, R, unused, rows 4-byte aligned) and an 8-bit mask are drawn
// in place; the other formats it holds (0x008 without a palette, 0x018,
// 0x208, 0x218, 0x220) are drawn in an ARGB32 or RGB24 surface made from
// the bitmap's pixels and written back at Flush: at the end of a
// rendering and at each pause. 1-bit, paletted and CMYK bitmaps, and
// bitmaps wider or taller than cairo's limit, cannot be attached.

#include <memory>

#include "platform/pdf/render/pdfium_cairo_driver.h"

class CPdfiumBitmap;

class CPdfiumBitmapDevice : public CPdfiumCairoDriver {
 public:
  CPdfiumBitmapDevice();
  ~CPdfiumBitmapDevice() override;

  // Draws into `bitmap` from now on (it must outlive the device or the
  // next Attach). False, with nothing attached, for a format or size the
  // device cannot hold or when cairo fails.
  bool Attach(CPdfiumBitmap* bitmap);
  // True when `bitmap`'s format and size can be attached.
  static bool CanHold(const CPdfiumBitmap& bitmap);

  CPdfiumBitmap* GetBitmap() override { return bitmap_; }
  bool StartRendering() override;
  void EndRendering() override { Flush(); }

  // Writes what was drawn so far into the bitmap (nothing to do for
  // in-place formats).
  void Flush();

 private:
  void Detach();

  CPdfiumBitmap* bitmap_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  bool inPlace_ = false;
};
