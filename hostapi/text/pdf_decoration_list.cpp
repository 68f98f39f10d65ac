/*
 * Hands a range's decoration segments to callers as a counted list that can be walked in both
 * directions. DecorationTraits tells the shared CTextEnumerator template how to write one segment
 * out. Both enumerators span the same array and differ only in the final flag.
 */
#include "hostapi/text/pdf_decoration_list.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/text/text_enumerator.h"

namespace {

struct DecorationTraits {
  using Element = PdfDecorationSegment;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = {
      0x3E7B41C6, 0x91D2, 0x4A0F, {0xB4, 0x5D, 0x27, 0x6C, 0x0A, 0x93, 0xE1, 0x58}};
  static bool Write(const Element& element, Owner, void* out) {
    *static_cast<PdfDecorationSegment*>(out) = element;
    return true;
  }
  static void WriteNone(void* out) { *static_cast<PdfDecorationSegment*>(out) = PdfDecorationSegment{}; }
};

using CDecorationEnumerator = CTextEnumerator<DecorationTraits>;

}  // namespace

IPdfTextEnumerator* CPdfDecorationList::GetForwardEnumerator() {
  // The span is a pair of raw pointers into segments_; for an empty list both are equal, so there
  // is no element between them.
  return CDecorationEnumerator::Create(segments_.data(), segments_.data() + segments_.size(), nullptr, false);
}

IPdfTextEnumerator* CPdfDecorationList::GetReverseEnumerator() {
  return CDecorationEnumerator::Create(segments_.data(), segments_.data() + segments_.size(), nullptr, true);
}

IPdfDecorationList* CreateDecorationList(std::vector<PdfDecorationSegment> segments) {
  auto* list = new (std::nothrow) CPdfDecorationList(std::move(segments));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}
