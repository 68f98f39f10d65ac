/*
 * Copies colours and dash lists out of host objects and compares the stored results. Colours are
 * compared after conversion to RGB bytes, and dash lists as sets of integers.
 */
#include "hostapi/watermark/options/option_values.h"

#include <cmath>
#include <new>
#include <set>

#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/page/pdfium_color_space.h"

namespace {

// Each component at 0-255, rounded half up.
bool RgbBytes(const CPdfiumColor& color, int out[3]) {
  float rgb[3] = {0, 0, 0};
  if (!color.GetRGB(&rgb[0], &rgb[1], &rgb[2])) return false;
  // For example, 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives floor(255.5) = 255.
  for (int i = 0; i < 3; ++i) out[i] = static_cast<int>(std::floor(rgb[i] * 255.0f + 0.5f));
  return true;
}

std::set<int32_t> DashSet(IPdfList* list) {
  std::set<int32_t> values;
  // Narrowing to 32 bits restores the sign: the item 0xFFFFFFFF becomes -1.
  ForEachListItem(list, [&](uint64_t item) { values.insert(static_cast<int32_t>(static_cast<uint32_t>(item))); });
  return values;
}

}  // namespace

CPdfiumColor CopyEngineColor(IPdfColor* color) {
  EngineColor engine = GetEngineColor(color);
  if (engine.color && engine.color->HasBuffer()) return *engine.color;
  CPdfiumColor black(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float zero[3] = {0, 0, 0};
  black.SetValue(zero);
  return black;
}

IPdfColor* StoredColorObject(const std::optional<CPdfiumColor>& color) {
  return color ? CreatePageObjectColor(&*color, false) : nullptr;
}

bool SameStoredColor(const std::optional<CPdfiumColor>& a, const std::optional<CPdfiumColor>& b) {
  if (!a || !b) return !a && !b;
  int ra[3] = {0, 0, 0};
  int rb[3] = {0, 0, 0};
  const bool hasA = RgbBytes(*a, ra);
  const bool hasB = RgbBytes(*b, rb);
  // A failed conversion leaves its zeros in place, so two colours that both fail compare equal,
  // while one failing against one converting differs.
  return hasA == hasB && ra[0] == rb[0] && ra[1] == rb[1] && ra[2] == rb[2];
}

CIntegerList* IntegerListFrom(IPdfList* source) {
  CIntegerList* list = NewIntegerList();
  if (!list) return nullptr;
  try {
    ForEachListItem(source, [&](uint64_t item) {
      list->MutableItems().push_back(static_cast<int32_t>(static_cast<uint32_t>(item)));
    });
  } catch (const std::bad_alloc&) {
    // The list is still owned here, so its single reference is dropped before reporting failure.
    list->Release();
    return nullptr;
  }
  return list;
}

bool SameDashes(IPdfList* a, IPdfList* b) {
  if (!a || !b) return !a && !b;
  const std::set<int32_t> first = DashSet(a);
  const std::set<int32_t> second = DashSet(b);
  // Lists 3, 2, 3 and 2, 3 both become {2, 3} and match; a -1 in either matches whatever the other
  // holds.
  return first == second || first.count(-1) > 0 || second.count(-1) > 0;
}
