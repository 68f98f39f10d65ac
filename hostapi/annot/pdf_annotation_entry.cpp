/*
 * Lets the host walk a page's annotation list, stopping only at top-level annotations, and turns
 * the current one into a comment object. A position is just a document, a list and an index, so
 * moving, comparing, assigning and cloning work on these three values and take no reference on the
 * document or list. The methods that need the list call Enter first, which resets the last error
 * and fails without a list.
 */
#include "hostapi/annot/pdf_annotation_entry.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_comment.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_replies.h"
#include "pdf/annot/engine/page_annot_list.h"

bool IsTopLevelAnnot(const CAnnotHandle* handle) {
  // An empty slot counts as not top-level, so the moves step over it.
  if (!handle) return false;
  const uint32_t code = GetAnnotSubtypeCodeOfHandle(handle);
  return code != kAnnotPopup && code != kAnnotWidget && !GetAnnotInReplyTo(handle);
}

IPdfAnnotationEntry* NewAnnotationEntry(CEngineDocument* document, CPageAnnotList* list, int32_t index) {
  auto* entry = new (std::nothrow) CPdfAnnotationEntry(document, list, index);
  if (!entry) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return entry;
}

int32_t EntryIndexOf(IPdfAnnotationEntry* position) {
  void* out = nullptr;
  // This id yields the address of index_, not an interface pointer, so there is no reference to
  // release.
  if (!position || !position->QueryInterface(kPdfAnnotEntryId, &out) || !out) return -1;
  return *static_cast<int32_t*>(out);
}

bool CPdfAnnotationEntry::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotEntryId)) return false;
  if (out) *out = &index_;
  return true;
}

bool CPdfAnnotationEntry::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (list_) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool CPdfAnnotationEntry::MoveNext() {
  if (!Enter()) return false;
  const int32_t count = list_->GetAnnotCount();
  while (true) {
    // The tail is not advanced, so repeated calls stay at count. From -1 with count 3 and a pop-up
    // at 0, the loop skips 0 and stops at 1 if that is top-level.
    if (index_ < count) ++index_;
    if (index_ >= count) {
      index_ = count;
      return false;
    }
    if (IsTopLevelAnnot(list_->GetAnnotAt(index_))) return true;
  }
}

bool CPdfAnnotationEntry::MovePrevious() {
  if (!Enter()) return false;
  while (true) {
    // An index beyond count goes to the head, as 0 does; count itself is the tail and steps back
    // to count - 1.
    if (index_ <= 0 || index_ > list_->GetAnnotCount()) {
      index_ = -1;
      return false;
    }
    --index_;
    if (IsTopLevelAnnot(list_->GetAnnotAt(index_))) return true;
    if (index_ == 0) {
      index_ = -1;
      return false;
    }
  }
}

IPdfComment* CPdfAnnotationEntry::GetComment() {
  if (!Enter()) return nullptr;
  if (!document_ || index_ < 0 || index_ >= list_->GetAnnotCount()) return nullptr;
  CAnnotHandle* handle = list_->GetAnnotAt(index_);
  if (!handle) return nullptr;
  // A caret with a matching strike-out reply becomes one comment made of both; otherwise it is
  // wrapped alone below. If several replies match, the last one is used.
  if (GetAnnotSubtypeCodeOfHandle(handle) == kAnnotCaret) {
    std::vector<CAnnotHandle*> replies;
    GetReplies(handle, list_, &replies);
    CAnnotHandle* strikeOut = nullptr;
    for (CAnnotHandle* reply : replies)
      if (GetAnnotSubtypeCodeOfHandle(reply) == kAnnotStrikeOut && GetReplyKind(reply) == 1) strikeOut = reply;
    if (strikeOut) {
      IPdfAnnotation* caret = WrapAnnotation(document_, handle, false);
      IPdfAnnotation* strike = caret ? WrapAnnotation(document_, strikeOut, false) : nullptr;
      // A failed second wrap must give back the caret's reference, or the object would leak.
      if (!strike) {
        if (caret) caret->Release();
        return nullptr;
      }
      auto* comment = new (std::nothrow) CPdfCaretStrikeOutComment(document_, caret, strike);
      if (!comment) {
        caret->Release();
        strike->Release();
        SetPdfLastError(PdfErrorCode::kOutOfMemory);
      }
      return comment;
    }
  }
  IPdfAnnotation* annotation = WrapAnnotation(document_, handle, false);
  if (!annotation) return nullptr;
  auto* comment = new (std::nothrow) CPdfSingleComment(document_, annotation);
  if (!comment) {
    annotation->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return comment;
}

bool CPdfAnnotationEntry::IsEqual(IPdfAnnotationEntry* other) {
  if (!Enter()) return false;
  auto* entry = dynamic_cast<CPdfAnnotationEntry*>(other);
  // The cast accepts null, so this test can follow it. A position of another class is unequal,
  // without an error.
  if (!other) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  return entry && entry->document_ == document_ && entry->list_ == list_ && entry->index_ == index_;
}

bool CPdfAnnotationEntry::Assign(IPdfAnnotationEntry* other) {
  if (!Enter()) return false;
  auto* entry = dynamic_cast<CPdfAnnotationEntry*>(other);
  // Assigning a position to itself is an invalid argument too; a refused call leaves all three
  // fields as they were.
  if (!other || other == this || !entry || !entry->document_ || !entry->list_) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  document_ = entry->document_;
  list_ = entry->list_;
  index_ = entry->index_;
  return true;
}

IPdfAnnotationEntry* CPdfAnnotationEntry::Clone() {
  if (!Enter()) return nullptr;
  return NewAnnotationEntry(document_, list_, index_);
}
