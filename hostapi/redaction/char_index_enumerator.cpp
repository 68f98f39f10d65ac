/*
 * Walks a borrowed index array in both directions, with `started_` telling the place before the
 * first index from a place on or past the array. Comparing and repositioning work on raw cursor
 * addresses obtained through the private id.
 */
#include "hostapi/redaction/char_index_enumerator.h"

#include <new>

namespace {

// The cursor field of one of the library's index cursors; null otherwise.
const uint32_t** CursorOf(IPdfListIterator* other) {
  void* out = nullptr;
  if (!other || !other->QueryInterface(kCharIndexCursorId, &out)) return nullptr;
  return static_cast<const uint32_t**>(out);
}

}  // namespace

bool CCharIndexEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kCharIndexCursorId)) return false;
  if (out) *out = &cursor_;
  return true;
}

bool CCharIndexEnumerator::MoveNext() {
  if (!started_) {
    cursor_ = begin_;
    started_ = true;
    return cursor_ != end_;
  }
  if (cursor_ == end_) return false;
  ++cursor_;
  return cursor_ != end_;
}

bool CCharIndexEnumerator::MovePrevious() {
  if (!started_) return false;
  if (cursor_ == begin_) {
    cursor_ = end_;
    started_ = false;
    return false;
  }
  // From the end this lands on the last index, which is how a reverse enumerator starts: with
  // three indices the first call reaches the third.
  --cursor_;
  return true;
}

uint64_t CCharIndexEnumerator::GetCurrent() {
  // 0 can also be a real index, so callers must go by the answer of the move.
  if (!started_ || cursor_ == end_) return 0;
  return *cursor_;
}

bool CCharIndexEnumerator::IsSamePosition(IPdfListIterator* other) {
  const uint32_t** cursor = CursorOf(other);
  return cursor && *cursor == cursor_;
}

bool CCharIndexEnumerator::SetPosition(IPdfListIterator* other) {
  const uint32_t** cursor = CursorOf(other);
  if (!cursor) return false;
  cursor_ = *cursor;
  return true;
}

IPdfListIterator* CCharIndexEnumerator::Clone() {
  return new (std::nothrow) CCharIndexEnumerator(begin_, end_, cursor_, started_);
}
