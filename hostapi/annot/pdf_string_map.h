#pragma once

// CPdfStringMap: the public map of byte-string keys to values in the order
// added (one reference held on every key and object value), and its
// cursor, which holds a reference on the map.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_string_map.h"

class CPdfStringMap final : public CPdfRefCounted<IPdfStringMap> {
 public:
  struct Entry {
    IPdfByteString* key = nullptr;
    IPdfUnknown* value = nullptr;
    int32_t kind = 0;
  };

  CPdfStringMap() = default;

  // Appends an entry, taking over the references of `key` and `value`;
  // false (and both released) when memory runs out.
  bool Append(IPdfByteString* key, IPdfUnknown* value, int32_t kind);

  bool IsEmpty() override { return entries_.empty(); }
  IPdfStringMapEnumerator* CreateEnumerator() override;
  uint64_t GetCount() override { return entries_.size(); }
  int32_t Lookup(IPdfByteString* key, IPdfUnknown** value) override;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  ~CPdfStringMap() override;

  std::vector<Entry> entries_;
};

class CPdfStringMapEnumerator final : public CPdfRefCounted<IPdfStringMapEnumerator> {
 public:
  // Adds a reference on `map`.
  CPdfStringMapEnumerator(CPdfStringMap* map, bool started, size_t index);

  bool MoveNext() override;
  int32_t GetCurrent(IPdfByteString** key, IPdfUnknown** value) override;
  bool IsSamePosition(IPdfStringMapEnumerator* other) override;
  bool SetPosition(IPdfStringMapEnumerator* other) override;
  IPdfStringMapEnumerator* Clone() override;

 private:
  ~CPdfStringMapEnumerator() override;
  // `other` as one of the library's cursors over the same map; null for
  // anything else.
  const CPdfStringMapEnumerator* SameMap(IPdfStringMapEnumerator* other) const;

  CPdfStringMap* map_;
  bool started_;
  size_t index_;
};
