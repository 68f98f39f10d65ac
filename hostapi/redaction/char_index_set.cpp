/*
 * Hands out cursors that point straight into the vector's storage, so all indices must be added
 * before an enumerator is taken: Add may reallocate.
 */
#include "hostapi/redaction/char_index_set.h"

#include <new>

#include "hostapi/redaction/char_index_enumerator.h"

IPdfListIterator* CCharIndexSet::GetEnumerator() {
  const uint32_t* begin = indices_.data();
  const uint32_t* end = begin + indices_.size();
  return new (std::nothrow) CCharIndexEnumerator(begin, end, begin, false);
}

IPdfListIterator* CCharIndexSet::GetReverseEnumerator() {
  const uint32_t* begin = indices_.data();
  const uint32_t* end = begin + indices_.size();
  return new (std::nothrow) CCharIndexEnumerator(begin, end, end, true);
}
