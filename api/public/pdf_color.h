#pragma once

// A colour and its colour space as they cross the public boundary: the
// library's colours of page objects, annotations, the text model and the
// watermark options, or a host's own implementation that the library reads
// through these slots. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// Colour space families, with the engine's numbers.
enum PdfColorSpaceFamily : uint32_t {
  kPdfColorSpaceDeviceGray = 1,
  kPdfColorSpaceDeviceRgb = 2,
  kPdfColorSpaceDeviceCmyk = 3,
  kPdfColorSpacePattern = 11,
};

class IPdfColorSpace : public IPdfUnknown {
 public:
  // Slot 5. The family code (PdfColorSpaceFamily and the engine's others).
  virtual uint32_t GetFamily() = 0;
  // Slot 6. The number of components of a colour in this space.
  virtual int32_t GetComponentCount() = 0;
  // Slot 7. Converts `components` given in `source` into this space's
  // components in `out` (through RGB); false with 0x80131515 when either
  // step fails or `source` is null.
  virtual bool ConvertFrom(IPdfColorSpace* source, const float* components, float* out) = 0;
  // Slot 8. Converts `components` of this space into `target`'s in `out`;
  // 0x80070057 when an argument is missing, 0x80131515 when no conversion
  // exists.
  virtual bool ConvertTo(const float* components, IPdfColorSpace* target, float* out) = 0;
};

class IPdfColor : public IPdfUnknown {
 public:
  // Slot 5. The colour's space (a new object, one reference).
  virtual IPdfColorSpace* GetColorSpace() = 0;
  // Slot 6. An independent copy of the colour; null with 0x8007000e.
  virtual IPdfColor* Clone() = 0;
  // Slot 7. The component count of the colour's space.
  virtual int32_t GetComponentCount() = 0;
  // Slot 8. Copies GetComponentCount() floats into `components`; false
  // with 0x80070057 for a null array.
  virtual bool GetComponents(float* components) = 0;
};
