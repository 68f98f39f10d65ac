#include "platform/pdf/page/pdfium_color_space.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_cie_color_space.h"
#include "platform/pdf/page/pdfium_device_color_space.h"
#include "platform/pdf/page/pdfium_icc_color_space.h"
#include "platform/pdf/page/pdfium_indexed_color_space.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"
#include "platform/pdf/page/pdfium_separation_color_space.h"

namespace {

struct FamilyName {
  const char* name;
  PdfiumColorSpaceFamily family;
};

constexpr FamilyName kFamilyNames[] = {
    {"DeviceGray", PdfiumColorSpaceFamily::kDeviceGray}, {"DeviceRGB", PdfiumColorSpaceFamily::kDeviceRGB},
    {"DeviceCMYK", PdfiumColorSpaceFamily::kDeviceCMYK}, {"CalGray", PdfiumColorSpaceFamily::kCalGray},
    {"CalRGB", PdfiumColorSpaceFamily::kCalRGB},         {"CalCMYK", PdfiumColorSpaceFamily::kDeviceCMYK},
    {"Lab", PdfiumColorSpaceFamily::kLab},               {"ICCBased", PdfiumColorSpaceFamily::kICCBased},
    {"Separation", PdfiumColorSpaceFamily::kSeparation}, {"DeviceN", PdfiumColorSpaceFamily::kDeviceN},
    {"Indexed", PdfiumColorSpaceFamily::kIndexed},       {"Pattern", PdfiumColorSpaceFamily::kPattern},
};

std::shared_ptr<CPdfiumColorSpace> MakeStock(PdfiumColorSpaceFamily family) {
  switch (family) {
    case PdfiumColorSpaceFamily::kDeviceGray:
    case PdfiumColorSpaceFamily::kDeviceRGB:
    case PdfiumColorSpaceFamily::kDeviceCMYK:
      return std::make_shared<CPdfiumDeviceColorSpace>(family);
    case PdfiumColorSpaceFamily::kCalGray:
      return std::make_shared<CPdfiumCalGrayColorSpace>(nullptr);
    case PdfiumColorSpaceFamily::kCalRGB:
      return std::make_shared<CPdfiumCalRGBColorSpace>(nullptr);
    case PdfiumColorSpaceFamily::kLab:
      return std::make_shared<CPdfiumLabColorSpace>(nullptr);
    case PdfiumColorSpaceFamily::kICCBased:
      return CPdfiumIccColorSpace::CreateSRGB();
    case PdfiumColorSpaceFamily::kSeparation:
      return CPdfiumSeparationColorSpace::CreateStock();
    case PdfiumColorSpaceFamily::kDeviceN:
      return CPdfiumDeviceNColorSpace::CreateStock();
    case PdfiumColorSpaceFamily::kIndexed:
      return CPdfiumIndexedColorSpace::CreateStock();
    case PdfiumColorSpaceFamily::kPattern:
      return std::make_shared<CPdfiumPatternColorSpace>();
    default:
      return nullptr;
  }
}

}  // namespace

PdfiumColorSpaceFamily PdfiumColorSpaceFamilyFromName(std::string_view name) {
  for (const FamilyName& entry : kFamilyNames) {
    if (name == entry.name) return entry.family;
  }
  return PdfiumColorSpaceFamily::kUnknown;
}

CPdfiumColorSpace::~CPdfiumColorSpace() = default;

std::shared_ptr<CPdfiumColorSpace> CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily family) {
  // Built on first use, in dependency order: the stock Indexed, ICC and
  // tint spaces refer to the device spaces. They go with the library (at
  // its unload or the process's end, after its documents), and what is
  // handed out refers to them without a count: the colours of documents
  // on every thread hold them, and a count they all changed would go back
  // and forth between the threads' caches with each colour made and let
  // go.
  static std::array<std::shared_ptr<CPdfiumColorSpace>, 12> stock;
  static std::array<std::atomic<CPdfiumColorSpace*>, 12> built{};
  // MakeStock of a space that refers to a device space comes back here,
  // hence the recursive lock.
  static std::recursive_mutex mutex;
  const int index = static_cast<int>(family);
  if (index <= 0 || index >= static_cast<int>(stock.size())) return nullptr;
  CPdfiumColorSpace* space = built[static_cast<size_t>(index)].load(std::memory_order_acquire);
  if (!space) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    std::shared_ptr<CPdfiumColorSpace>& made = stock[static_cast<size_t>(index)];
    if (!made) made = MakeStock(family);
    space = made.get();
    built[static_cast<size_t>(index)].store(space, std::memory_order_release);
  }
  return std::shared_ptr<CPdfiumColorSpace>(std::shared_ptr<CPdfiumColorSpace>(), space);
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumColorSpace::GetStockCSByName(std::string_view name, bool abbreviations) {
  if (name == "DeviceGray" || (abbreviations && name == "G")) return GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  if (name == "DeviceRGB" || (abbreviations && name == "RGB")) return GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB);
  if (name == "DeviceCMYK" || (abbreviations && name == "CMYK")) {
    return GetStockCS(PdfiumColorSpaceFamily::kDeviceCMYK);
  }
  if (name == "Pattern") return GetStockCS(PdfiumColorSpaceFamily::kPattern);
  return nullptr;
}

bool CPdfiumColorSpace::IsSpecial() const {
  return family_ == PdfiumColorSpaceFamily::kSeparation || family_ == PdfiumColorSpaceFamily::kDeviceN ||
         family_ == PdfiumColorSpaceFamily::kIndexed || family_ == PdfiumColorSpaceFamily::kPattern;
}

void CPdfiumColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  *value = 0.0f;
  *min = 0.0f;
  *max = 1.0f;
}

void CPdfiumColorSpace::GetDefaultColor(std::span<float> values) const {
  for (uint32_t i = 0; i < values.size(); ++i) {
    float value, min, max;
    GetDefaultValue(i, &value, &min, &max);
    values[i] = value;
  }
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumColorSpace::LoadNested(const CPdfiumObject* object,
                                                                 IPdfiumColorSpaceSource* source, int depth) {
  if (depth > pdfium_page_limits::kMaxColorSpaceDepth) return nullptr;
  return source ? source->LoadColorSpace(object, depth) : Load(object, nullptr, depth);
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumColorSpace::Load(const CPdfiumObject* object,
                                                           IPdfiumColorSpaceSource* source, int depth) {
  if (depth > pdfium_page_limits::kMaxColorSpaceDepth) return nullptr;
  const CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (!direct) return nullptr;
  if (direct->IsName()) return GetStockCSByName(direct->AsName()->GetName().AsView());
  const CPdfiumArray* array = direct->AsArray();
  if (!array || array->GetCount() == 0) return nullptr;
  const CPdfiumByteString family = array->GetNameAt(0);
  if (array->GetCount() == 1) {
    // [/DeviceRGB] and the like name a device space.
    return GetStockCSByName(family.AsView());
  }
  std::shared_ptr<CPdfiumColorSpace> space;
  switch (PdfiumColorSpaceFamilyFromName(family.AsView())) {
    case PdfiumColorSpaceFamily::kDeviceGray:
    case PdfiumColorSpaceFamily::kDeviceRGB:
    case PdfiumColorSpaceFamily::kDeviceCMYK:
      return GetStockCS(PdfiumColorSpaceFamilyFromName(family.AsView()));
    case PdfiumColorSpaceFamily::kCalGray:
      space = std::make_shared<CPdfiumCalGrayColorSpace>(array->GetDictAt(1));
      break;
    case PdfiumColorSpaceFamily::kCalRGB:
      space = std::make_shared<CPdfiumCalRGBColorSpace>(array->GetDictAt(1));
      break;
    case PdfiumColorSpaceFamily::kLab:
      space = std::make_shared<CPdfiumLabColorSpace>(array->GetDictAt(1));
      break;
    case PdfiumColorSpaceFamily::kICCBased:
      return CPdfiumIccColorSpace::Load(array, source, depth);
    case PdfiumColorSpaceFamily::kSeparation:
      return CPdfiumSeparationColorSpace::Load(array, source, depth);
    case PdfiumColorSpaceFamily::kDeviceN:
      return CPdfiumDeviceNColorSpace::Load(array, source, depth);
    case PdfiumColorSpaceFamily::kIndexed:
      return CPdfiumIndexedColorSpace::Load(array, source, depth);
    case PdfiumColorSpaceFamily::kPattern:
      return CPdfiumPatternColorSpace::Load(array, source, depth);
    default:
      return nullptr;
  }
  space->array_ = array;
  return space;
}
