#include "hostapi/document/font_match_list.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/document/font_match_enumerator.h"

namespace {

IPdfListIterator* NewCursor(CFontMatchList* list, bool started, size_t current) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* cursor = new (std::nothrow) CFontMatchEnumerator(list, {started, current, list});
  if (!cursor) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return cursor;
}

}  // namespace

IPdfListIterator* CFontMatchList::GetEnumerator() { return NewCursor(this, false, 0); }

IPdfListIterator* CFontMatchList::GetReverseEnumerator() { return NewCursor(this, true, runs_.size()); }
