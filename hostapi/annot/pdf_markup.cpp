/*
 * Serves a host's calls on the markup data of one annotation (title, subject, creation date,
 * pop-up and replies) by passing them to engine functions over a borrowed handle. Enter opens each
 * of these calls: it clears the last error, then checks the handle and, where it is needed, the
 * document. GetPopup and the calls that list, add or remove replies next look up the page's
 * annotation list afresh through PageList. Handles and document are shared with the engine, so an
 * edit made here shows in other views of the same annotation.
 */
#include "hostapi/annot/pdf_markup.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_annotation_enumerator.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_replies.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"

IPdfMarkup* NewPdfMarkup(CEngineDocument* document, CAnnotHandle* handle) {
  // The arguments are not checked here. A view over a null handle can be made, and its getters and
  // setters then fail in Enter with kInvalidOperation.
  auto* object = new (std::nothrow) CPdfMarkup(document, handle);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

// Goes from handle to page index to page to list and gives null at the first step that fails,
// leaving it to PageList to set the error. The result is a plain pointer that does not keep the
// page alive.
CPageAnnotList* GetAnnotPageList(CAnnotHandle* handle, CEngineDocument* document) {
  if (!handle || !document) return nullptr;
  const int index = GetAnnotPageIndex(handle, document);
  if (index < 0) return nullptr;
  std::shared_ptr<CEnginePage> page = document->GetPage(index);
  return page ? page->GetAnnotList() : nullptr;
}

// A null `out` is allowed and turns the call into a plain type test, which is how GetPdfMarkupImpl
// uses it.
bool CPdfMarkup::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfMarkupId)) return false;
  if (out) *out = handle_;
  return true;
}

bool CPdfMarkup::Enter(bool needsDocument) const {
  // Success is stored before the checks, so that an error left by an earlier call is not taken for
  // one of this call.
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (handle_ && (!needsDocument || document_)) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

CPageAnnotList* CPdfMarkup::PageList() const {
  CPageAnnotList* list = GetAnnotPageList(handle_, document_);
  if (!list) SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return list;
}

IPdfByteString* CPdfMarkup::GetCreationDate() {
  // The view is used up within this one expression, so it stays valid even when the accessor
  // returns a temporary string.
  return Enter(false) ? NewByteStringFromCString(GetAnnotCreationDate(handle_).AsView()) : nullptr;
}

// Enter comes before the argument check: with a null handle and a null date, the host sees
// kInvalidOperation, not kInvalidArgument.
bool CPdfMarkup::SetCreationDate(IPdfByteString* date) {
  if (!Enter(false)) return false;
  if (!date) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetAnnotCreationDate(handle_, CPdfiumByteString(ReadByteArgument(date)));
  return true;
}

IPdfWideString* CPdfMarkup::GetTitle() {
  return Enter(false) ? NewWideStringFromCString(GetAnnotTitle(handle_).AsView()) : nullptr;
}

bool CPdfMarkup::SetTitle(IPdfWideString* text) {
  if (!Enter(false)) return false;
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetAnnotTitle(handle_, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

IPdfWideString* CPdfMarkup::GetSubject() {
  return Enter(false) ? NewWideStringFromCString(GetAnnotSubject(handle_).AsView()) : nullptr;
}

bool CPdfMarkup::SetSubject(IPdfWideString* text) {
  if (!Enter(false)) return false;
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetAnnotSubject(handle_, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

IPdfPopupAnnotation* CPdfMarkup::GetPopup() {
  if (!Enter(true)) return nullptr;
  CPageAnnotList* list = PageList();
  if (!list) return nullptr;
  // A pop-up made here is linked both ways (Popup and Parent), so that a
  // second call answers the same one.
  CAnnotHandle* popup = GetOrCreatePopup(handle_, list);
  // The subtype is tested because the cast below is unchecked: an annotation of another subtype
  // must not reach the host as a pop-up.
  if (!popup || GetAnnotSubtypeCodeOfHandle(popup) != kAnnotPopup) return nullptr;
  return static_cast<IPdfPopupAnnotation*>(WrapAnnotation(document_, popup, false));
}

bool CPdfMarkup::SetPopup(IPdfAnnotation* popup) {
  if (!Enter(true)) return false;
  if (!popup) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetAnnotPopup(handle_, GetAnnotHandleOf(popup), document_->GetPdfDocument());
  return true;
}

IPdfAnnotationEnumerator* CPdfMarkup::GetReplies() {
  if (!Enter(true)) return nullptr;
  CPageAnnotList* list = PageList();
  if (!list) return nullptr;
  std::vector<CAnnotHandle*> replies;
  ::GetReplies(handle_, list, &replies);
  auto* enumerator = new (std::nothrow) CPdfAnnotationEnumerator();
  if (!enumerator) {
    SetPdfLastError(replies.empty() ? PdfErrorCode::kOutOfMemory : PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // All or nothing: when one reply gets no object, the enumerator is released and the host gets
  // null, not a shorter list.
  for (CAnnotHandle* reply : replies) {
    IPdfAnnotation* object = WrapAnnotation(document_, reply, false);
    if (!object) {
      enumerator->Release();
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
    enumerator->Append(object);
  }
  return enumerator;
}

// The leading :: in the call below selects the engine function. Without it, the name would resolve
// to this method, whose parameters differ.
bool CPdfMarkup::RemoveReplies(int32_t kind) {
  if (!Enter(true)) return false;
  CPageAnnotList* list = PageList();
  if (!list) return false;
  ::RemoveReplies(handle_, kind, list, document_->GetPdfDocument());
  return true;
}

// Works in two passes. The first collects every handle and changes nothing on the page, so a bad
// entry can still end the call cleanly; the second hands all handles to AddReply at once. A null
// head cursor counts as an empty set of replies.
bool CPdfMarkup::AddReplies(int32_t kind, IPdfAnnotationEnumerator* replies) {
  if (!Enter(true)) return false;
  if (!replies) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPageAnnotList* list = PageList();
  if (!list) return false;
  std::vector<CAnnotHandle*> handles;
  std::vector<IPdfAnnotation*> objects;
  // The references taken from the cursor are held until the end, since the handles in `handles`
  // may belong to these objects.
  auto releaseAll = [&objects] {
    for (IPdfAnnotation* object : objects) object->Release();
  };
  if (IPdfAnnotationCursor* cursor = replies->GetHead()) {
    while (cursor->MoveNext()) {
      IPdfAnnotation* object = cursor->GetCurrent();
      CAnnotHandle* handle = GetAnnotHandleOf(object);
      // An object without an engine handle stops the whole call. It is not yet in `objects`, so it
      // is released on its own before the others.
      if (!handle) {
        if (object) object->Release();
        cursor->Release();
        releaseAll();
        SetPdfLastError(PdfErrorCode::kInvalidOperation);
        return false;
      }
      handles.push_back(handle);
      objects.push_back(object);
    }
    cursor->Release();
  }
  AddReply(handle_, kind, list, handles, document_->GetPdfDocument());
  // The page list keeps every handle it was given (in place, or among its
  // removed handles when it reused one of the same number).
  for (IPdfAnnotation* object : objects) DisownAnnotHandle(object);
  // Must come after the disowning loop: a last release of an object that still owned its handle
  // could free what the page list now holds.
  releaseAll();
  return true;
}

int32_t CPdfMarkup::GetReplyKind() { return Enter(true) ? ::GetReplyKind(handle_) : 0; }

// Removes the reply's own replies first, while the reply is still on the page to find them by, and
// then the reply itself.
bool CPdfMarkup::RemoveReply(CAnnotHandle* reply, int32_t kind) {
  if (!Enter(true) || !reply) return false;
  CPageAnnotList* list = PageList();
  // A reply from another page has no index in this list, so it is turned away before anything is
  // removed.
  if (!list || list->IndexOfAnnot(reply) < 0) return false;
  ::RemoveReplies(reply, kind, list, document_->GetPdfDocument());
  return list->RemoveAnnotHandle(reply);
}

CPdfMarkup* GetPdfMarkupImpl(IPdfMarkup* markup) {
  // The id test is what makes the static_cast below valid.
  if (!markup || !markup->QueryInterface(kPdfMarkupId, nullptr)) return nullptr;
  return static_cast<CPdfMarkup*>(markup);
}
