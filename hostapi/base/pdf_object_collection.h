#pragma once

// CPdfObjectCollection and CPdfObjectEnumerator: the reference-counted list
// of interface pointers (each element holds one reference) and its
// bidirectional enumerator. A collection answers its own interface id,
// which differs by element kind (annotations, links, ...); an enumerator
// answers the same id with the address of its place, so that two
// enumerators of one list can compare and copy positions.

#include <cstddef>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/snapshot_place.h"
#include "api/public/pdf_object_collection.h"

class CPdfObjectCollection final : public CPdfRefCounted<IPdfObjectCollection> {
 public:
  explicit CPdfObjectCollection(const PdfInterfaceId& id) : id_(id) {}

  // True for the collection's own id; writes nothing.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override { return items_.empty(); }
  IPdfObjectEnumerator* GetEnumerator() override;
  IPdfObjectEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }

  // Takes over the caller's reference on `item` (null is skipped).
  void Append(IPdfUnknown* item);

 private:
  // Releases the elements from the last to the first.
  ~CPdfObjectCollection() override;

  PdfInterfaceId id_;
  std::vector<IPdfUnknown*> items_;
};

class CPdfObjectEnumerator final : public CPdfRefCounted<IPdfObjectEnumerator> {
 public:
  // Over `items` (not owned: the host keeps the collection alive).
  CPdfObjectEnumerator(const PdfInterfaceId& id, const std::vector<IPdfUnknown*>* items, bool started, size_t position)
      : id_(id), items_(items), place_{items, started, position} {}

  // For the collection's id: writes the address of the position and
  // answers true (when `out` is null only the answer).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  IPdfUnknown* GetCurrent() override;
  bool IsSamePosition(IPdfObjectEnumerator* other) override;
  bool SetPosition(IPdfObjectEnumerator* other) override;
  IPdfObjectEnumerator* Clone() override;

 private:
  ~CPdfObjectEnumerator() override = default;
  // The other enumerator's place when it enumerates the same list.
  bool PlaceOf(IPdfObjectEnumerator* other, SnapshotPlace* place) const;

  PdfInterfaceId id_;
  const std::vector<IPdfUnknown*>* items_;
  SnapshotPlace place_;
};
