#pragma once

// The one enumerator of the text model's collections (blocks, paragraphs,
// lines, runs, quads, floats, decoration segments, line patterns) and the
// four operations every such collection carries.

#include <cstdint>

#include "pdf_unknown.h"

// A bidirectional cursor over a collection's storage. It holds no
// reference on the collection: an edit of the text model, or the release
// of the collection, invalidates it.
class IPdfTextEnumerator : public IPdfUnknown {
 public:
  // Slot 5. Before the start: goes to the first element and answers
  // whether there is one. Otherwise steps forward and answers whether it
  // stands on an element; at the end it stays there and answers false.
  virtual bool MoveNext() = 0;
  // Slot 6. Steps back and answers true; from the first element it goes
  // back before the start and answers false.
  virtual bool MovePrevious() = 0;
  // Slot 7. Writes the element it stands on to *element: for collections
  // of objects an IPdfUnknown-derived pointer of the collection's element
  // interface with one reference for the caller; for collections of
  // records or values a copy of the record or value. Off the sequence it
  // writes null (or a zeroed record) and answers false.
  virtual bool GetCurrent(void* element) = 0;
  // Slot 8. Whether both stand on the same element; false for null or an
  // enumerator of another class.
  virtual bool IsSamePosition(IPdfTextEnumerator* other) = 0;
  // Slot 9. Takes the other's place (not its started state); false for
  // null or an enumerator of another class.
  virtual bool SetPosition(IPdfTextEnumerator* other) = 0;
  // Slot 10. An independent copy; null when memory runs out.
  virtual IPdfTextEnumerator* Clone() = 0;
};

// The collection shape: these four slots follow the COM base (5 to 8) on a
// collection's own interface.
class IPdfTextCollection : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                  // slot 5
  // Slot 6. Before the first element; null when memory runs out.
  virtual IPdfTextEnumerator* GetForwardEnumerator() = 0;
  // Slot 7. After the last element: MovePrevious lands on it.
  virtual IPdfTextEnumerator* GetReverseEnumerator() = 0;
  virtual int32_t GetCount() = 0;                              // slot 8
};
