#pragma once

// Separation and DeviceN spaces: named colorants whose tints go through a
// tint transform (a PDF function) into an alternate space.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumFunction;

// What both share: the alternate space and the tint transform.
class CPdfiumTintColorSpace : public CPdfiumColorSpace {
 public:
  ~CPdfiumTintColorSpace() override;
  const CPdfiumColorSpace* GetAlternate() const { return alternate_.get(); }
  const CPdfiumFunction* GetTintTransform() const { return function_.get(); }
  // Tints run 0 to 1; the initial tint is 1.
  void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const override;
  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;

 protected:
  CPdfiumTintColorSpace(PdfiumColorSpaceFamily family, uint32_t components);
  // Reads the alternate space and the tint transform at `altIndex` and
  // `altIndex + 1`; false when either is unusable.
  bool LoadAlternate(const CPdfiumArray* array, size_t altIndex, IPdfiumColorSpaceSource* source, int depth);

  std::shared_ptr<CPdfiumColorSpace> alternate_;
  std::unique_ptr<CPdfiumFunction> function_;
  // Set when every colorant is None: the space paints nothing.
  bool none_ = false;
};

class CPdfiumSeparationColorSpace final : public CPdfiumTintColorSpace {
 public:
  // The space of [/Separation name alternate tintTransform]; null when it
  // is damaged.
  static std::shared_ptr<CPdfiumSeparationColorSpace> Load(const CPdfiumArray* array,
                                                           IPdfiumColorSpaceSource* source, int depth);
  // The stock space: colorant "All" over DeviceGray (tint t is gray 1 - t).
  static std::shared_ptr<CPdfiumSeparationColorSpace> CreateStock();
  ~CPdfiumSeparationColorSpace() override;

  const CPdfiumByteString& GetColorantName() const { return name_; }

 private:
  CPdfiumSeparationColorSpace();
  CPdfiumByteString name_;
};

class CPdfiumDeviceNColorSpace final : public CPdfiumTintColorSpace {
 public:
  // The space of [/DeviceN names alternate tintTransform attributes?];
  // null when it is damaged or has more than
  // pdfium_limits::kMaxColorComponents colorants.
  static std::shared_ptr<CPdfiumDeviceNColorSpace> Load(const CPdfiumArray* array, IPdfiumColorSpaceSource* source,
                                                        int depth);
  // The stock space: one colorant "All" over DeviceGray.
  static std::shared_ptr<CPdfiumDeviceNColorSpace> CreateStock();
  ~CPdfiumDeviceNColorSpace() override;

  const std::vector<CPdfiumByteString>& GetColorantNames() const { return names_; }

 private:
  explicit CPdfiumDeviceNColorSpace(uint32_t components);
  std::vector<CPdfiumByteString> names_;
};
