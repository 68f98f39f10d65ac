#pragma once

// CPdfColorSpace: the library's IPdfColorSpace over an engine colour space
// (shared with whatever else holds it), with conversions through RGB and
// the direct RGB and CMYK forms.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"

class CPdfiumColorSpace;

class CPdfColorSpace final : public CPdfRefCounted<IPdfColorSpace> {
 public:
  explicit CPdfColorSpace(std::shared_ptr<CPdfiumColorSpace> space) : space_(std::move(space)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetFamily() override;
  int32_t GetComponentCount() override;
  bool ConvertFrom(IPdfColorSpace* source, const float* components, float* out) override;
  bool ConvertTo(const float* components, IPdfColorSpace* target, float* out) override;

  const std::shared_ptr<CPdfiumColorSpace>& GetSpace() const { return space_; }

 private:
  ~CPdfColorSpace() override = default;

  std::shared_ptr<CPdfiumColorSpace> space_;
};

// A colour-space object over `space`; null stays null; null with 0x8007000e
// when memory runs out.
IPdfColorSpace* CreateColorSpaceObject(std::shared_ptr<CPdfiumColorSpace> space);
// A colour-space object over the stock space of `family`; null with
// 0x80070057 for a family without one.
IPdfColorSpace* CreateStockColorSpace(uint32_t family);
// The engine space of a library colour space, or the stock space of the
// family a host's object names; null for null or a family without one.
std::shared_ptr<CPdfiumColorSpace> GetEngineColorSpace(IPdfColorSpace* space);

// Component conversions of the engine spaces: RGB (each 0 to 1) of
// `components` in `space`; components of `space` for an RGB colour
// (DeviceGray, DeviceRGB and DeviceCMYK only); CMYK of `components`. Each
// answers false when the space cannot convert.
bool ColorSpaceToRgb(const CPdfiumColorSpace& space, const float* components, float rgb[3]);
bool ColorSpaceFromRgb(const CPdfiumColorSpace& space, const float rgb[3], float* out);
bool ColorSpaceToCmyk(const CPdfiumColorSpace& space, const float* components, float cmyk[4]);
