#pragma once

// CCaptureDevice: a render-device driver that captures what is drawn on
// it as paths. It has no capabilities, draws in the identity space and
// refuses every operation but DrawPath: a page rendered onto it arrives
// as paths (text as glyph outlines, shadings and images refused). Each
// path becomes a new path object of the laid-out page's object holder
// (the document is never changed), placed on the page by the
// object-to-device matrix it was drawn with.

#include "platform/pdf/render/pdfium_device_driver.h"

class CLayoutPage;

class CCaptureDevice : public IPdfiumDeviceDriver {
 public:
  // A device filling `layout`'s object holder (null: DrawPath answers
  // false).
  explicit CCaptureDevice(CLayoutPage* layout) : layout_(layout) {}
  ~CCaptureDevice() override;

  uint32_t GetDeviceCaps() const override { return 0; }
  bool StartRendering() override { return true; }

  // A new path object at the front of the holder: the drawn points, with
  // `objectToDevice` as its matrix, a copy of `graphState` when given,
  // `fillMode` and the stroke flag set, the fill and stroke colours'
  // red, green and blue in device RGB, and `blendType`. False without a
  // laid-out page or points.
  bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, const CPdfiumGraphState* graphState,
                uint32_t fillArgb, uint32_t strokeArgb, int fillMode, int alphaFlag, const void* colourTransform,
                PdfiumBlendMode blendType) override;

 private:
  CLayoutPage* layout_;
};
