#pragma once

// CPdfiumColor: a colour: its space and component values (at most
// pdfium_limits::kMaxColorComponents), and for a pattern space the pattern
// with the values of its base space. Two colours are equal when they share
// the space object and have equal values (and, for patterns, the same
// pattern).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumPattern;

class CPdfiumColor {
 public:
  // The value a colour state caches when a colour has no RGB.
  static constexpr uint32_t kNoRGB = 0xFFFFFFFF;

  // A colour without space (and without component buffer).
  CPdfiumColor() = default;
  // The initial colour of `space`.
  explicit CPdfiumColor(std::shared_ptr<CPdfiumColorSpace> space) { SetColorSpace(std::move(space)); }

  // Sets the space and its initial colour (no pattern).
  void SetColorSpace(std::shared_ptr<CPdfiumColorSpace> space);
  // Sets the component values (the first CountComponents() given; missing
  // ones keep their values).
  void SetValue(std::span<const float> values);
  // Sets a pattern and the base-space values of an uncoloured pattern; a
  // colour of another space becomes one of the stock pattern space.
  void SetValueForPattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values);

  const CPdfiumColorSpace* GetColorSpace() const { return space_.get(); }
  const std::shared_ptr<CPdfiumColorSpace>& GetColorSpaceRef() const { return space_; }
  // True when the colour has a space and so a component buffer.
  bool HasBuffer() const { return space_ != nullptr; }
  const std::vector<float>& GetBuffer() const { return values_; }
  uint32_t CountComponents() const { return static_cast<uint32_t>(values_.size()); }
  bool IsPattern() const;
  CPdfiumPattern* GetPattern() const { return pattern_.get(); }
  const std::shared_ptr<CPdfiumPattern>& GetPatternRef() const { return pattern_; }

  // The colour in RGB, each 0 to 1; false when it has none.
  bool GetRGB(float* r, float* g, float* b) const;
  // The colour as 0x00BBGGRR (each component 0 to 255); kNoRGB when it
  // has none.
  uint32_t GetRGBValue() const;

  bool operator==(const CPdfiumColor& other) const;

 private:
  std::shared_ptr<CPdfiumColorSpace> space_;
  std::vector<float> values_;
  std::shared_ptr<CPdfiumPattern> pattern_;
};
