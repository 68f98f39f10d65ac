#include "platform/pdf/page/pdfium_icc_profile.h"

#include <lcms2.h>

#include <algorithm>

namespace {

// Closes an lcms2 handle when a Create step fails.
struct ProfileCloser {
  void operator()(void* profile) const {
    if (profile) cmsCloseProfile(profile);
  }
};

}  // namespace

std::unique_ptr<CPdfiumIccProfile> CPdfiumIccProfile::Create(std::span<const uint8_t> data, int components) {
  if (data.empty() || data.size() > 0xFFFFFFFFu) return nullptr;
  std::unique_ptr<void, ProfileCloser> profile(
      cmsOpenProfileFromMem(data.data(), static_cast<cmsUInt32Number>(data.size())));
  if (!profile) return nullptr;
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile.get());
  cmsUInt32Number format = 0;
  bool cmyk = false, lab = false;
  int channels = 0;
  switch (space) {
    case cmsSigGrayData:
      format = TYPE_GRAY_DBL;
      channels = 1;
      break;
    case cmsSigRgbData:
      format = TYPE_RGB_DBL;
      channels = 3;
      break;
    case cmsSigCmykData:
      format = TYPE_CMYK_DBL;
      channels = 4;
      cmyk = true;
      break;
    case cmsSigLabData:
      format = TYPE_Lab_DBL;
      channels = 3;
      lab = true;
      break;
    default:
      return nullptr;
  }
  if (channels != components) return nullptr;
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  if (!srgb) return nullptr;
  cmsHTRANSFORM transform = cmsCreateTransform(profile.get(), format, srgb, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0);
  cmsCloseProfile(srgb);
  if (!transform) return nullptr;
  std::unique_ptr<CPdfiumIccProfile> result(new CPdfiumIccProfile());
  result->profile_ = profile.release();
  result->transform_ = transform;
  result->components_ = components;
  result->cmyk_ = cmyk;
  result->lab_ = lab;
  return result;
}

std::shared_ptr<CPdfiumIccProfile> CPdfiumIccProfile::GetSRGB() {
  static const std::shared_ptr<CPdfiumIccProfile> srgb = [] {
    std::shared_ptr<CPdfiumIccProfile> result;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile) return result;
    cmsHPROFILE target = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform =
        target ? cmsCreateTransform(profile, TYPE_RGB_DBL, target, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0) : nullptr;
    if (target) cmsCloseProfile(target);
    if (!transform) {
      cmsCloseProfile(profile);
      return result;
    }
    result.reset(new CPdfiumIccProfile());
    result->profile_ = profile;
    result->transform_ = transform;
    result->components_ = 3;
    return result;
  }();
  return srgb;
}

CPdfiumIccProfile::~CPdfiumIccProfile() {
  if (transform_) cmsDeleteTransform(transform_);
  if (profile_) cmsCloseProfile(profile_);
}

void CPdfiumIccProfile::TranslateToRGB(std::span<const float> values, float* r, float* g, float* b) const {
  double in[4] = {0, 0, 0, 0};
  for (int i = 0; i < components_ && i < static_cast<int>(values.size()); ++i) {
    in[i] = values[i];
    if (cmyk_) in[i] = std::clamp(in[i], 0.0, 1.0) * 100.0;
    else if (!lab_) in[i] = std::clamp(in[i], 0.0, 1.0);
  }
  double out[3] = {0, 0, 0};
  cmsDoTransform(transform_, in, out, 1);
  *r = static_cast<float>(std::clamp(out[0], 0.0, 1.0));
  *g = static_cast<float>(std::clamp(out[1], 0.0, 1.0));
  *b = static_cast<float>(std::clamp(out[2], 0.0, 1.0));
}
