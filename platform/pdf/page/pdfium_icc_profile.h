#pragma once

// CPdfiumIccProfile: an ICC profile opened with lcms2, with its transform
// to sRGB. A profile opens only when its colour space (gray, RGB, CMYK or
// Lab) has the number of components the PDF declares.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class CPdfiumIccProfile {
 public:
  // Opens a profile from its bytes for colours of `components` values;
  // null when lcms2 cannot open it, it has another number of components,
  // or no transform to sRGB can be made.
  static std::unique_ptr<CPdfiumIccProfile> Create(std::span<const uint8_t> data, int components);
  // The sRGB profile (three components), made once.
  static std::shared_ptr<CPdfiumIccProfile> GetSRGB();

  ~CPdfiumIccProfile();
  CPdfiumIccProfile(const CPdfiumIccProfile&) = delete;
  CPdfiumIccProfile& operator=(const CPdfiumIccProfile&) = delete;

  int CountComponents() const { return components_; }
  // True for a profile whose space is Lab (values are L*, a*, b*).
  bool IsLab() const { return lab_; }
  // Converts one colour (CountComponents() values, 0 to 1 or L*a*b*) to
  // sRGB, each 0 to 1.
  void TranslateToRGB(std::span<const float> values, float* r, float* g, float* b) const;

 private:
  CPdfiumIccProfile() = default;

  void* profile_ = nullptr;    // cmsHPROFILE
  void* transform_ = nullptr;  // cmsHTRANSFORM
  int components_ = 0;
  bool cmyk_ = false;
  bool lab_ = false;
};
