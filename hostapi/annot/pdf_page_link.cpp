/*
 * Gives a host the link annotations of a page, each with its rectangle, destination and action.
 * NewPageLinkCollection picks the links out of the page's list, and each CPdfPageLink then reads
 * from its borrowed handle on demand, storing no values of its own. GetDest and GetAction put back
 * the last error they found, so that looking up a target does not disturb it.
 */
#include "hostapi/annot/pdf_page_link.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/link_widget_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/base/pdf_object_collection.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// A PDF destination is either a name or string to look up in the document, or an array that spells
// out the target. Objects of other types give null.
IPdfDestination* DestinationOf(const CPdfiumObject* dest, CEngineDocument* document) {
  if (!dest) return nullptr;
  if (dest->IsString() || dest->IsName()) return LookupNamedDestination(dest, document);
  if (dest->IsArray()) return GetDestination(dest->AsArray(), document);
  return nullptr;
}

}  // namespace

PdfRect CPdfPageLink::GetRect() {
  const CPdfiumRect rect = GetAnnotRect(link_);
  PdfRect out{rect.left, rect.right, rect.bottom, rect.top};
  // A PDF rectangle may name any two opposite corners, so the edges are put in order: left 200 and
  // right 50 come out as 50 and 200.
  if (out.left > out.right) std::swap(out.left, out.right);
  if (out.bottom > out.top) std::swap(out.bottom, out.top);
  return out;
}

// The link's own destination wins. Only when it gives nothing is the action tried, and only a GoTo
// action, whose target lies in this same document.
IPdfDestination* CPdfPageLink::GetDest() {
  const uint32_t kept = GetPdfLastError();
  IPdfDestination* out = DestinationOf(GetLinkDest(link_), document_);
  if (!out) {
    const CActionDict action = GetAnnotAction(link_);
    if (action.GetDict() && action.GetDict()->GetNameFor("S") == "GoTo") out = DestinationOf(action.GetDest(), document_);
  }
  // A failed first lookup may have set an error even though the second succeeded, so the earlier
  // value is restored in both cases.
  SetPdfLastError(kept);
  return out;
}

IPdfActionList* CPdfPageLink::GetAction() {
  const CActionDict action = GetAnnotAction(link_);
  // A link without an action is an ordinary case and gives null with no error set here.
  if (!action.GetDict()) return nullptr;
  const uint32_t kept = GetPdfLastError();
  IPdfActionList* list = WrapAction(action, document_);
  SetPdfLastError(kept);
  return list;
}

IPdfObjectCollection* NewPageLinkCollection(CEngineDocument* document, CPageAnnotList* list) {
  if (!document || !list) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  auto* collection = new (std::nothrow) CPdfObjectCollection(kPdfPageLinkCollectionId);
  if (!collection) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* handle = list->GetAnnotAt(i);
    // Keeps the page's order but not its indices: a link at index 5 may be first in the
    // collection.
    if (GetAnnotSubtypeCodeOfHandle(handle) != kAnnotLink) continue;
    collection->Append(new (std::nothrow) CPdfPageLink(document, handle));
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return collection;
}
