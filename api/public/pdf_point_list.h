#pragma once

// Read-only snapshot lists of points (QuadPoints, Vertices, an ink stroke)
// that annotation property objects hand out and take, and their cursors. A
// cursor starts before the first element (GetHead) or behind the last
// (GetTail). None of these operations touches the last error. A setter
// reads a list only through these slots, so a host may pass its own.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfPointListCursor;

class IPdfPointList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                    // slot 5
  virtual IPdfPointListCursor* GetHead() = 0;   // slot 6: before the first element
  virtual IPdfPointListCursor* GetTail() = 0;   // slot 7: behind the last element
  virtual int64_t GetCount() = 0;               // slot 8
};

class IPdfPointListCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;      // slot 5: true when now on an element
  virtual bool MovePrevious() = 0;  // slot 6
  // Slot 7. The current point; (0, 0) off an element.
  virtual PdfPoint GetCurrent() = 0;
  virtual bool IsEqual(IPdfPointListCursor* other) = 0;  // slot 8: same list, same position
  virtual bool Assign(IPdfPointListCursor* other) = 0;   // slot 9: takes other's position
  virtual IPdfPointListCursor* Clone() = 0;              // slot 10
};

class IPdfPointListListCursor;

// A list of point lists (the strokes of an InkList); it holds one
// reference on each element.
class IPdfPointListList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                        // slot 5
  virtual IPdfPointListListCursor* GetHead() = 0;   // slot 6
  virtual IPdfPointListListCursor* GetTail() = 0;   // slot 7
  virtual int64_t GetCount() = 0;                   // slot 8
};

class IPdfPointListListCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                                // slot 5
  virtual bool MovePrevious() = 0;                            // slot 6
  // Slot 7. The current stroke, a new reference; null off an element.
  virtual IPdfPointList* GetCurrent() = 0;
  virtual bool IsEqual(IPdfPointListListCursor* other) = 0;   // slot 8
  virtual bool Assign(IPdfPointListListCursor* other) = 0;    // slot 9
  virtual IPdfPointListListCursor* Clone() = 0;               // slot 10
};
