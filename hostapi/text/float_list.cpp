/*
 * Serves a fixed vector of floats through the shared enumerator template. The traits tell the
 * template how to write one element, or 0 when there is none, into the host's float. Both
 * directions are given the same pointer range and differ only in the final flag; the vector is not
 * changed after construction, so the range holds as long as the list lives.
 */
#include "hostapi/text/float_list.h"

#include <climits>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_page_ids.h"

namespace {

struct FloatTraits {
  using Element = float;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kFloatEnumeratorId;
  static bool Write(const float& value, void*, void* out) {
    *static_cast<float*>(out) = value;
    return true;
  }
  static void WriteNone(void* out) { *static_cast<float*>(out) = 0.0f; }
};

}  // namespace

IPdfTextEnumerator* CPdfFloatList::GetForwardEnumerator() {
  return CTextEnumerator<FloatTraits>::Create(values_.data(), values_.data() + values_.size(), nullptr, false);
}

IPdfTextEnumerator* CPdfFloatList::GetReverseEnumerator() {
  return CTextEnumerator<FloatTraits>::Create(values_.data(), values_.data() + values_.size(), nullptr, true);
}

int32_t CPdfFloatList::GetCount() {
  // Clamps instead of wrapping: 3,000,000,000 values would be reported as 2,147,483,647.
  return values_.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(values_.size());
}

IPdfFloatList* CreateFloatList(IPdfFloatList** out, std::vector<float> values) {
  auto* list = new (std::nothrow) CPdfFloatList(std::move(values));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  // Written on failure as well, so `*out` is then null.
  if (out) *out = list;
  return list;
}
