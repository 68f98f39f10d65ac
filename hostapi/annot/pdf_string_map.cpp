/*
 * Keeps key and value entries in the order they were added and finds them by a linear search over
 * the key bytes. An entry's kind decides whether its value is reference counted, and the
 * destructor, Append, Lookup and the cursor must all apply that same test to keep the counts even.
 * Cursors hold only a started flag and an index, and read the entries from the map they keep
 * alive.
 */
#include "hostapi/annot/pdf_string_map.h"

#include <cstring>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

namespace {

// For kinds outside 4 to 7 the value pointer is passed on as it is, with no AddRef or Release.
bool HoldsObject(int32_t kind) { return kind >= 4 && kind <= 7; }

// Whether two keys have the same length and the same bytes.
bool SameBytes(IPdfByteString* a, IPdfByteString* b) {
  // Equal lengths are settled first, so memcmp stays inside both keys.
  const uint32_t length = a->GetLength();
  if (length != b->GetLength()) return false;
  // Two empty keys match without their character pointers being looked at.
  if (length == 0) return true;
  const char* left = a->GetString();
  const char* right = b->GetString();
  return left && right && std::memcmp(left, right, length) == 0;
}

}  // namespace

CPdfStringMap::~CPdfStringMap() {
  for (const Entry& entry : entries_) {
    if (entry.key) entry.key->Release();
    if (entry.value && HoldsObject(entry.kind)) entry.value->Release();
  }
}

bool CPdfStringMap::Append(IPdfByteString* key, IPdfUnknown* value, int32_t kind) {
  try {
    entries_.push_back(Entry{key, value, kind});
    return true;
  } catch (const std::bad_alloc&) {
    // The caller gave up its references with the call, so a failed push_back has to drop them here
    // or they would leak.
    if (key) key->Release();
    if (value && HoldsObject(kind)) value->Release();
    return false;
  }
}

IPdfStringMapEnumerator* CPdfStringMap::CreateEnumerator() {
  auto* cursor = new (std::nothrow) CPdfStringMapEnumerator(this, false, 0);
  if (!cursor) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return cursor;
}

int32_t CPdfStringMap::Lookup(IPdfByteString* key, IPdfUnknown** value) {
  for (const Entry& entry : entries_) {
    // The pointer test lets a null key find an entry whose key is null, and spares the byte
    // comparison for the same object. With duplicate keys the entry added first wins.
    const bool match = entry.key == key || (key && entry.key && SameBytes(entry.key, key));
    if (!match) continue;
    if (value) {
      *value = entry.value;
      // The caller gets its own reference on an object value and has to release it.
      if (entry.value && HoldsObject(entry.kind)) entry.value->AddRef();
    }
    return entry.kind;
  }
  // Not found: `value` has not been written.
  return 0;
}

CPdfStringMapEnumerator::CPdfStringMapEnumerator(CPdfStringMap* map, bool started, size_t index)
    : map_(map), started_(started), index_(index) {
  map_->AddRef();
}

CPdfStringMapEnumerator::~CPdfStringMapEnumerator() { map_->Release(); }

bool CPdfStringMapEnumerator::MoveNext() {
  const size_t count = map_->Entries().size();
  if (!started_) {
    started_ = true;
    index_ = 0;
  } else if (index_ < count) {
    // The index stops at the count. With 2 entries the calls give true at 0, true at 1, then false
    // at 2, and further calls stay at 2.
    ++index_;
  }
  return index_ < count;
}

int32_t CPdfStringMapEnumerator::GetCurrent(IPdfByteString** key, IPdfUnknown** value) {
  const auto& entries = map_->Entries();
  // Before the first MoveNext and past the end the result is 0 and neither output is written.
  if (!started_ || index_ >= entries.size()) return 0;
  const CPdfStringMap::Entry& entry = entries[index_];
  if (key) {
    *key = entry.key;
    if (entry.key) entry.key->AddRef();
  }
  if (value) {
    *value = entry.value;
    if (entry.value && HoldsObject(entry.kind)) entry.value->AddRef();
  }
  return entry.kind;
}

const CPdfStringMapEnumerator* CPdfStringMapEnumerator::SameMap(IPdfStringMapEnumerator* other) const {
  // Only the library's cursors are compared; a host's cursor is not one.
  auto* mine = dynamic_cast<CPdfStringMapEnumerator*>(other);
  return mine && mine->map_ == map_ ? mine : nullptr;
}

bool CPdfStringMapEnumerator::IsSamePosition(IPdfStringMapEnumerator* other) {
  const CPdfStringMapEnumerator* there = SameMap(other);
  return there && there->started_ == started_ && there->index_ == index_;
}

bool CPdfStringMapEnumerator::SetPosition(IPdfStringMapEnumerator* other) {
  const CPdfStringMapEnumerator* there = SameMap(other);
  if (!there) return false;
  // Both parts of the place are copied, since index 0 alone doesn't tell a fresh cursor from one
  // on the first entry.
  started_ = there->started_;
  index_ = there->index_;
  return true;
}

IPdfStringMapEnumerator* CPdfStringMapEnumerator::Clone() {
  auto* copy = new (std::nothrow) CPdfStringMapEnumerator(map_, started_, index_);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}
