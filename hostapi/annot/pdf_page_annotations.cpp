/*
 * Presents one page's annotation list to a host as positions, and creates, inserts and removes
 * annotations through it. The public calls check document and list in Enter, then work on indices
 * into the engine list, where -1 stands before the first annotation and the count stands after the
 * last. Calls that add something return an entry at the new index. Handle ownership decides the
 * order of steps: a handle belongs to its maker until the list accepts it, so failure paths
 * destroy only what the list did not take. CreateAnnotation also registers what it made with the
 * document.
 */
#include "hostapi/annot/pdf_page_annotations.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_annotation_entry.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_replies.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "hostapi/base/pdf_object_collection.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/struct_tree_annot_refs.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Lets a failing call set its error and return null in one statement.
IPdfAnnotationEntry* Fail(uint32_t code) {
  SetPdfLastError(code);
  return nullptr;
}

// The engine annotation of a creation kind (the Caret of kind 19); null for
// a kind outside 1..23.
CAnnotHandle* CreateOfKind(int32_t kind, CPdfiumObjectList* objects) {
  // Some kinds share a creator and differ only in its first argument: 3, 4 and 5 pass 0, 1 and 2
  // to CreateFreeTextAnnot. Kinds 18 and 19 give the same Caret here; CreateAnnotation adds the
  // StrikeOut for 19.
  switch (kind) {
    case 1: return CreateTextAnnot(objects);
    case 2: return CreateLinkAnnot(objects);
    case 3: return CreateFreeTextAnnot(0, objects);
    case 4: return CreateFreeTextAnnot(1, objects);
    case 5: return CreateFreeTextAnnot(2, objects);
    case 6: return CreateLineAnnot(1, objects);
    case 7: return CreateLineAnnot(0, objects);
    case 8: return CreateSquareAnnot(objects);
    case 9: return CreateCircleAnnot(objects);
    case 10: return CreatePolygonAnnot(3, objects);
    case 11: return CreatePolyLineAnnot(objects);
    case 12: return CreatePolygonAnnot(1, objects);
    case 13: return CreateHighlightAnnot(objects);
    case 14: return CreateUnderlineAnnot(objects);
    case 15: return CreateSquigglyAnnot(objects);
    case 16: return CreateStrikeOutAnnot(objects);
    case 17: return CreateStampAnnot(objects);
    case 18:
    case 19: return CreateCaretAnnot(objects);
    case 20: return CreateInkAnnot(objects);
    case 21: return CreateFileAttachmentAnnot(objects);
    case 22: return CreateWatermarkAnnot(objects);
    case 23: return CreateRedactAnnot(objects);
    default: return nullptr;
  }
}

// True for 1, 6 to 20 and 23. Kinds 2 to 5, 21 and 22 are created without a pop-up, so 5 gives
// false and 6 gives true.
bool KindHasPopup(int32_t kind) { return kind == 1 || (kind >= 6 && kind <= 20) || kind == 23; }

}  // namespace

IPdfPageAnnotations* NewPageAnnotations(CEngineDocument* document, CPageAnnotList* list) {
  if (!document || !list) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  auto* object = new (std::nothrow) CPdfPageAnnotations(document, list);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

bool CPdfPageAnnotations::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (list_ && document_) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

// Only top-level annotations count, so a list can hold entries and still be reported as empty. A
// failed Enter also answers true, with the last error set.
bool CPdfPageAnnotations::IsEmpty() {
  if (!Enter()) return true;
  for (int32_t i = 0; i < list_->GetAnnotCount(); ++i)
    if (IsTopLevelAnnot(list_->GetAnnotAt(i))) return false;
  return true;
}

// The entry stands at -1, before the first annotation, and so names no annotation yet.
IPdfAnnotationEntry* CPdfPageAnnotations::GetHead() {
  return Enter() ? NewAnnotationEntry(document_, list_, -1) : nullptr;
}

// The entry stands one past the last annotation: index 3 on a page of three.
IPdfAnnotationEntry* CPdfPageAnnotations::GetTail() {
  return Enter() ? NewAnnotationEntry(document_, list_, list_->GetAnnotCount()) : nullptr;
}

// Builds the annotation and its pop-up off the page, links them, and then inserts. For kind 19 a
// StrikeOut is also made and placed ahead of the Caret, and both share one pop-up.
IPdfAnnotationEntry* CPdfPageAnnotations::CreateAnnotation(int32_t kind) {
  if (!Enter()) return nullptr;
  CPdfiumObjectList* objects = document_->GetPdfDocument();
  if (!objects || kind < 1 || kind > 23) return Fail(PdfErrorCode::kInvalidOperation);
  // Taken before anything is inserted, since the position of the returned entry is worked out from
  // it.
  const int32_t before = list_->GetAnnotCount();
  CAnnotHandle* annot = CreateOfKind(kind, objects);
  if (!annot) return Fail(PdfErrorCode::kInvalidOperation);
  CAnnotHandle* popup = KindHasPopup(kind) ? CreatePopupAnnot(objects) : nullptr;
  if (popup) SetAnnotPopup(annot, popup, objects);
  int32_t offset = 0;
  if (kind == 19) {
    CAnnotHandle* strikeOut = CreateStrikeOutAnnot(objects);
    // Nothing is on the page yet, so both handles are still owned here and must be destroyed.
    if (!strikeOut) {
      DestroyAnnotHandle(popup);
      DestroyAnnotHandle(annot);
      return Fail(PdfErrorCode::kInvalidOperation);
    }
    if (popup) SetAnnotPopup(strikeOut, popup, objects);
    if (strikeOut->GetDict()) document_->AddNewAnnot(strikeOut->GetDict()->GetObjNum());
    // The StrikeOut goes on the page first, as a grouped reply, with the
    // shared pop-up behind it; the Caret follows.
    AddReply(annot, 1, list_, {strikeOut}, objects);
    // No index means the list did not keep this handle, so it is still owned here.
    if (list_->IndexOfAnnot(strikeOut) < 0) DestroyAnnotHandle(strikeOut);
    // Counts what the StrikeOut step added. With 4 annotations before, the StrikeOut lands at 4
    // and its pop-up at 5; the count is 6, the offset 2, and the returned entry stands at 4 + 2 =
    // 6, on the Caret. For other kinds the offset stays 0.
    offset = list_->GetAnnotCount() - before;
  }
  // Read before the insertion, while the handle is still owned here; 0 when there is no
  // dictionary.
  const uint32_t annotNumber = annot->GetDict() ? annot->GetDict()->GetObjNum() : 0;
  const int32_t at = list_->InsertAnnot(annot, objects, true);
  // The list made its own handle for the pop-up.
  DestroyAnnotHandle(popup);
  if (at < 0) {
    DestroyAnnotHandle(annot);
    return Fail(PdfErrorCode::kInvalidOperation);
  }
  // Saving completes the new annotation from the properties it is given
  // meanwhile (a caret's strike-out too).
  document_->AddNewAnnot(annotNumber);
  return NewAnnotationEntry(document_, list_, before + offset);
}

// Shared end of both comment insertions. Callers have already run Enter and checked that `comment`
// is not null. With `copy`, a new handle made for this document goes in; otherwise the comment's
// own handle moves to the page.
IPdfAnnotationEntry* CPdfPageAnnotations::Insert(int32_t index, IPdfComment* comment, bool copy) {
  IPdfAnnotation* annotation = comment->GetAnnotation();
  // Clears whatever error the call into the host's comment object may have left.
  SetPdfLastError(PdfErrorCode::kSuccess);
  CAnnotHandle* handle = GetAnnotHandleOf(annotation);
  if (!handle) {
    if (annotation) annotation->Release();
    return Fail(PdfErrorCode::kInvalidOperation);
  }
  CPdfiumObjectList* objects = document_->GetPdfDocument();
  CAnnotHandle* inserted = copy ? CopyAnnotToDocument(handle, objects) : handle;
  if (!inserted) {
    annotation->Release();
    return Fail(PdfErrorCode::kInvalidOperation);
  }
  const int32_t at = list_->InsertAnnotAt(index, inserted, objects, copy);
  if (at < 0) {
    // Only a copy is destroyed here. An original handle still belongs to its annotation object.
    if (copy) DestroyAnnotHandle(inserted);
    annotation->Release();
    return Fail(PdfErrorCode::kInvalidOperation);
  }
  // The list holds the handle now, so the object gives up ownership before its reference is
  // released. After a copy, the object keeps its own handle.
  if (!copy) DisownAnnotHandle(annotation);
  annotation->Release();
  return NewAnnotationEntry(document_, list_, at);
}

IPdfAnnotationEntry* CPdfPageAnnotations::InsertComment(IPdfComment* comment, bool copy) {
  if (!Enter()) return nullptr;
  if (!comment) return Fail(PdfErrorCode::kInvalidOperation);
  return Insert(list_->GetAnnotCount(), comment, copy);
}

IPdfAnnotationEntry* CPdfPageAnnotations::InsertCommentAt(IPdfAnnotationEntry* position, IPdfComment* comment,
                                                          bool copy) {
  if (!Enter()) return nullptr;
  if (!comment) return Fail(PdfErrorCode::kInvalidOperation);
  const int32_t index = EntryIndexOf(position);
  if (index < -1 || index > list_->GetAnnotCount()) return Fail(PdfErrorCode::kInvalidOperation);
  // A position before the first annotation inserts at 0. On a page of three, -1 becomes 0 and 3
  // appends.
  return Insert(index < 0 ? 0 : index, comment, copy);
}

bool CPdfPageAnnotations::Remove(IPdfAnnotationEntry* position) {
  if (!Enter()) return false;
  const int32_t index = EntryIndexOf(position);
  // An entry still standing before the first annotation, as GetHead returns it, names nothing to
  // remove.
  if (!position || index == -1) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (index < 0 || index >= list_->GetAnnotCount()) return false;
  const CAnnotHandle* handle = list_->GetAnnotAt(index);
  // Fetched before the removal, because afterwards the index no longer leads to this annotation.
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  if (!list_->RemoveAnnot(index)) return false;
  // No structure element keeps pointing at the annotation that left.
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (dict && pdf) RemoveStructTreeAnnotRefs(pdf->GetRoot(), {dict});
  return true;
}

bool CPdfPageAnnotations::RemoveAll() {
  if (!Enter()) return false;
  // Runs from the end, so that a removal does not shift the entries still to be visited. One
  // removal can take two entries: in [A, pop-up of B, C, B], removing B at 3 leaves [A, C]; index
  // 2 is then skipped, and C is met at 1.
  for (int32_t i = list_->GetAnnotCount() - 1; i >= 0; --i) {
    if (i >= list_->GetAnnotCount()) continue;  // a pop-up went with its annotation
    if (IsTopLevelAnnot(list_->GetAnnotAt(i))) list_->RemoveAnnot(i);
  }
  return true;
}

IPdfAnnotationEntry* CPdfPageAnnotations::InsertSerialized(IPdfAnnotationEntry* position, IPdfBuffer* bytes) {
  if (!Enter()) return nullptr;
  if (!position || !bytes) return Fail(PdfErrorCode::kInvalidArgument);
  const int32_t index = EntryIndexOf(position);
  if (index < -1 || index > list_->GetAnnotCount()) return Fail(PdfErrorCode::kInvalidOperation);
  const uint8_t* data = bytes->GetData();
  const int32_t size = bytes->GetSize();
  // Clears any error left by the calls into the host's buffer, so that what follows reports only
  // its own.
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Zero and negative sizes stop here; a negative one would turn into a huge size_t in the cast
  // below.
  if (!data || size <= 0) return Fail(PdfErrorCode::kInvalidOperation);
  const int32_t at = list_->InsertAnnotFromData(index, data, static_cast<size_t>(size), document_);
  if (at < 0) return Fail(PdfErrorCode::kInvalidOperation);
  return NewAnnotationEntry(document_, list_, at);
}

IPdfObjectCollection* NewPageAnnotationCollection(CEngineDocument* document, CPageAnnotList* list) {
  if (!document || !list) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  auto* collection = new (std::nothrow) CPdfObjectCollection(kPdfPageAnnotCollectionId);
  if (!collection) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Unlike IsEmpty and RemoveAll, this applies no top-level filter, so pop-ups are offered to
  // WrapAnnotation too.
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    if (IPdfAnnotation* annotation = WrapAnnotation(document, list->GetAnnotAt(i), false)) collection->Append(annotation);
  }
  // Wrapping may have set an error for a skipped annotation; the collection itself succeeded.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return collection;
}
