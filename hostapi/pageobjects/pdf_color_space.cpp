/*
 * Converts colour values between PDF colour spaces and wraps engine colour spaces as library
 * objects. RGB is the meeting point: ColorSpaceToRgb reads the source components into RGB and
 * ColorSpaceFromRgb writes the target's, while ConvertTo first tries the direct forms for CMYK and
 * RGB targets. Spaces handed in by a host go through GetEngineColorSpace, which unwraps the
 * library's own objects and maps others to a stock space by family number. The family, count and
 * conversion methods record their outcome as the last error.
 */
#include "hostapi/pageobjects/pdf_color_space.h"

#include <algorithm>
#include <new>
#include <span>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/base/fail.h"
#include "platform/pdf/page/pdfium_color_space.h"

bool ColorSpaceToRgb(const CPdfiumColorSpace& space, const float* components, float rgb[3]) {
  // The pointer carries no length, so the caller must supply CountComponents() floats, for
  // instance four for DeviceCMYK.
  const std::span<const float> values(components, space.CountComponents());
  return space.GetRGB(values, &rgb[0], &rgb[1], &rgb[2]);
}

bool ColorSpaceFromRgb(const CPdfiumColorSpace& space, const float rgb[3], float* out) {
  const float r = std::clamp(rgb[0], 0.0f, 1.0f), g = std::clamp(rgb[1], 0.0f, 1.0f), b = std::clamp(rgb[2], 0.0f, 1.0f);
  switch (space.GetFamily()) {
    case PdfiumColorSpaceFamily::kDeviceGray:
      out[0] = 0.3f * r + 0.59f * g + 0.11f * b;
      return true;
    case PdfiumColorSpaceFamily::kDeviceRGB:
      out[0] = r;
      out[1] = g;
      out[2] = b;
      return true;
    case PdfiumColorSpaceFamily::kDeviceCMYK: {
      // Black is what the brightest channel lacks, and the inks cover the remainder. RGB (0.8,
      // 0.4, 0.2) gives k = 0.2 and rest = 0.8, hence CMYK (0, 0.5, 0.75, 0.2). Pure black has
      // rest = 0, and the tests below avoid the division and give (0, 0, 0, 1).
      const float k = 1.0f - std::max({r, g, b});
      const float rest = 1.0f - k;
      out[0] = rest > 0 ? (rest - r) / rest : 0.0f;
      out[1] = rest > 0 ? (rest - g) / rest : 0.0f;
      out[2] = rest > 0 ? (rest - b) / rest : 0.0f;
      out[3] = k;
      return true;
    }
    default:
      return false;
  }
}

bool ColorSpaceToCmyk(const CPdfiumColorSpace& space, const float* components, float cmyk[4]) {
  // A CMYK source is copied as it stands, since a trip through RGB would change how its black and
  // inks are split.
  if (space.GetFamily() == PdfiumColorSpaceFamily::kDeviceCMYK) {
    std::copy(components, components + 4, cmyk);
    return true;
  }
  float rgb[3];
  if (!ColorSpaceToRgb(space, components, rgb)) return false;
  return ColorSpaceFromRgb(*CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceCMYK), rgb, cmyk);
}

IPdfColorSpace* CreateColorSpaceObject(std::shared_ptr<CPdfiumColorSpace> space) {
  if (!space) return nullptr;
  auto* made = new (std::nothrow) CPdfColorSpace(std::move(space));
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

IPdfColorSpace* CreateStockColorSpace(uint32_t family) {
  // The range is checked before the cast, so 0 or 12 never becomes an enum value.
  if (family < 1 || family > 11) return Fail<IPdfColorSpace*>(PdfErrorCode::kInvalidArgument, nullptr);
  return CreateColorSpaceObject(CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family)));
}

std::shared_ptr<CPdfiumColorSpace> GetEngineColorSpace(IPdfColorSpace* space) {
  if (!space) return nullptr;
  void* out = nullptr;
  // The pointer comes back as void*, so this cast must name the very type that QueryInterface
  // stored, CPdfColorSpace.
  if (space->QueryInterface(kColorSpaceSelfId, &out) && out) return static_cast<CPdfColorSpace*>(out)->GetSpace();
  const uint32_t family = space->GetFamily();
  if (family < 1 || family > 11) return nullptr;
  return CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
}

// Neither answer adds a reference: both pointers are borrowed and last only as long as this object
// keeps them alive.
bool CPdfColorSpace::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kColorSpaceObjectId) {
    if (out) *out = space_.get();
    return true;
  }
  if (id == kColorSpaceSelfId) {
    if (out) *out = this;
    return true;
  }
  return false;
}

uint32_t CPdfColorSpace::GetFamily() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(space_->GetFamily());
}

int32_t CPdfColorSpace::GetComponentCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int32_t>(space_->CountComponents());
}

bool CPdfColorSpace::ConvertFrom(IPdfColorSpace* source, const float* components, float* out) {
  std::shared_ptr<CPdfiumColorSpace> from = GetEngineColorSpace(source);
  float rgb[3];
  if (!from || !components || !out || !ColorSpaceToRgb(*from, components, rgb) ||
      !ColorSpaceFromRgb(*space_, rgb, out)) {
    return Fail(PdfErrorCode::kNotSupported, false);
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfColorSpace::ConvertTo(const float* components, IPdfColorSpace* target, float* out) {
  if (!components || !target || !out) return Fail(PdfErrorCode::kInvalidArgument, false);
  const uint32_t family = target->GetFamily();
  float rgb[3];
  bool done = false;
  if (family == kPdfColorSpaceDeviceCmyk) {
    done = ColorSpaceToCmyk(*space_, components, out);
  } else if (family == kPdfColorSpaceDeviceRgb) {
    done = ColorSpaceToRgb(*space_, components, out);
  }
  // Reached for other target families and also when a direct form failed. `out` needs room for the
  // target's components: one for gray, three for RGB, four for CMYK.
  if (!done) {
    std::shared_ptr<CPdfiumColorSpace> to = GetEngineColorSpace(target);
    done = to && ColorSpaceToRgb(*space_, components, rgb) && ColorSpaceFromRgb(*to, rgb, out);
  }
  if (!done) return Fail(PdfErrorCode::kNotSupported, false);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}
