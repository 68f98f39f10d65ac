/*
 * Holds the quads of a selection and gives them to the host through enumerators in either
 * direction. The enumerators are made from bare pointers into the vector, so the array must be
 * filled through GetQuadStorage before one is created: growing the vector can move its elements.
 */
#include "hostapi/text/quad_list.h"

#include <climits>
#include <cstring>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_page_ids.h"

namespace {

struct QuadTraits {
  using Element = PdfQuad;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kQuadEnumeratorId;
  static bool Write(const PdfQuad& quad, void*, void* out) {
    *static_cast<PdfQuad*>(out) = quad;
    return true;
  }
  static void WriteNone(void* out) { std::memset(out, 0, sizeof(PdfQuad)); }
};

}  // namespace

IPdfTextEnumerator* CPdfQuadList::GetForwardEnumerator() {
  return CTextEnumerator<QuadTraits>::Create(quads_.data(), quads_.data() + quads_.size(), nullptr, false);
}

IPdfTextEnumerator* CPdfQuadList::GetReverseEnumerator() {
  return CTextEnumerator<QuadTraits>::Create(quads_.data(), quads_.data() + quads_.size(), nullptr, true);
}

int32_t CPdfQuadList::GetCount() {
  // A size beyond the int32_t range is reported as INT32_MAX, since the plain cast could turn it
  // negative.
  return quads_.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(quads_.size());
}

IPdfQuadList* CreateQuadList(IPdfQuadList** out) {
  auto* list = new (std::nothrow) CPdfQuadList();
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  if (out) *out = list;
  return list;
}

std::vector<PdfQuad>* GetQuadStorage(IPdfQuadList* list) {
  // The cast is checked, so a null list or another implementation of the interface gives null,
  // which QuadListOf tests for.
  auto* own = dynamic_cast<CPdfQuadList*>(list);
  return own ? &own->Quads() : nullptr;
}
