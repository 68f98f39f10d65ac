#pragma once

// CPdfiumColorState: the shared colour state of page objects: fill and
// stroke colour, each with its cached RGB (0x00BBGGRR, or
// CPdfiumColor::kNoRGB when the colour has none).

#include <cstdint>
#include <memory>
#include <span>

#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_shared_state.h"

struct CPdfiumColorStateData {
  CPdfiumColor fillColor;
  uint32_t fillRGB = 0;
  CPdfiumColor strokeColor;
  uint32_t strokeRGB = 0;

  // Both colours DeviceGray black, their cached values 0.
  void SetDefault();
};

class CPdfiumColorState : public CPdfiumSharedState<CPdfiumColorStateData> {
 public:
  // A new state holding the default colours (DeviceGray black).
  static CPdfiumColorState MakeDefault();

  // The colours; null without a state.
  const CPdfiumColor* GetFillColor() const { return HasRef() ? &GetObject()->fillColor : nullptr; }
  const CPdfiumColor* GetStrokeColor() const { return HasRef() ? &GetObject()->strokeColor : nullptr; }
  uint32_t GetFillRGB() const { return HasRef() ? GetObject()->fillRGB : 0; }
  uint32_t GetStrokeRGB() const { return HasRef() ? GetObject()->strokeRGB : 0; }

  // Copy-on-write setters: the colour is replaced and its RGB cached
  // again; each returns the new cached value.
  uint32_t SetFillColor(const CPdfiumColor& color);
  uint32_t SetStrokeColor(const CPdfiumColor& color);
  // Sets the colour's space (its initial colour) and then the values.
  uint32_t SetFillColor(std::shared_ptr<CPdfiumColorSpace> space, std::span<const float> values);
  uint32_t SetStrokeColor(std::shared_ptr<CPdfiumColorSpace> space, std::span<const float> values);
  // Sets the values of the current colour (its space unchanged).
  uint32_t SetFillValue(std::span<const float> values);
  uint32_t SetStrokeValue(std::span<const float> values);
  uint32_t SetFillPattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values);
  uint32_t SetStrokePattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values);

 private:
  // Applies `change` to the fill or stroke colour of a private state and
  // caches its RGB again.
  template <typename F>
  uint32_t Change(bool fill, F&& change);
};
