#pragma once

// SnapshotPlace: where a cursor or enumerator over a list stands. Before
// the first MoveNext it is not started; past the last element it stands at
// the list's size. Cursors hand it out through their list's id, so two
// cursors of one list can compare and copy places.

#include <cstddef>

#include "api/pdf_ref_counted.h"

struct SnapshotPlace {
  const void* list = nullptr;
  bool started = false;
  size_t position = 0;  // the list's size when off an element

  // Steps forward over a list of `size` elements; true while on one.
  bool MoveNext(size_t size) {
    if (!started) {
      started = true;
      position = 0;
      return size != 0;
    }
    if (position >= size) return false;
    ++position;
    return position != size;
  }

  // Steps back; stepping back from the first element leaves the list
  // unstarted, as a new cursor is.
  bool MovePrevious(size_t size) {
    if (!started) return false;
    if (position != 0) {
      --position;
      return true;
    }
    started = false;
    position = size;
    return false;
  }

  bool IsOnElement(size_t size) const { return started && position < size; }

  // Reads the place of `other`, a cursor that answers `id` with its place.
  template <class Cursor>
  static bool Read(Cursor* other, const PdfInterfaceId& id, SnapshotPlace* place) {
    void* out = nullptr;
    if (!other || !other->QueryInterface(id, &out) || !out) return false;
    *place = *static_cast<const SnapshotPlace*>(out);
    return true;
  }
};
