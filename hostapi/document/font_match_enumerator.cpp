#include "hostapi/document/font_match_enumerator.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/document/font_match_list.h"
#include "hostapi/pageobjects/pdf_font_match_entry.h"

CFontMatchEnumerator::CFontMatchEnumerator(CFontMatchList* list, const Position& position)
    : list_(list), position_(position) {
  list_->AddRef();
  position_.owner = list_;
}

CFontMatchEnumerator::~CFontMatchEnumerator() { list_->Release(); }

size_t CFontMatchEnumerator::End() const { return list_->GetRuns().size(); }

bool CFontMatchEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfFontMatchEnumeratorId)) return false;
  if (out) *out = &position_;
  return true;
}

bool CFontMatchEnumerator::MoveNext() {
  if (!position_.started) {
    position_.started = true;
    position_.current = 0;
    return End() > 0;
  }
  if (position_.current >= End()) return false;
  ++position_.current;
  return position_.current < End();
}

bool CFontMatchEnumerator::MovePrevious() {
  if (!position_.started) return false;
  if (position_.current == 0) {
    position_.started = false;
    return false;
  }
  --position_.current;
  return true;
}

uint64_t CFontMatchEnumerator::GetCurrent() {
  if (!position_.started || position_.current >= End()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return 0;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  IPdfFontMatch* entry = CreateFontMatchEntry(list_->GetDocument(), list_, &list_->GetRuns()[position_.current]);
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(entry));
}

const CFontMatchEnumerator::Position* CFontMatchEnumerator::PositionOf(IPdfListIterator* other) {
  void* position = nullptr;
  if (!other || !other->QueryInterface(kPdfFontMatchEnumeratorId, &position) || !position) return nullptr;
  return static_cast<const Position*>(position);
}

bool CFontMatchEnumerator::IsSamePosition(IPdfListIterator* other) {
  const Position* theirs = PositionOf(other);
  return theirs && theirs->owner == position_.owner && theirs->started == position_.started &&
         theirs->current == position_.current;
}

bool CFontMatchEnumerator::SetPosition(IPdfListIterator* other) {
  const Position* theirs = PositionOf(other);
  if (!theirs || theirs->owner != position_.owner) return false;
  position_ = *theirs;
  return true;
}

IPdfListIterator* CFontMatchEnumerator::Clone() {
  auto* cursor = new (std::nothrow) CFontMatchEnumerator(list_, position_);
  if (!cursor) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return cursor;
}
