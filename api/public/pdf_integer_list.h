#pragma once

// A read-only snapshot list of integers (a border's dash pattern) and its
// cursor, walked as the point lists are. None of these operations touches
// the last error. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfIntegerListCursor;

class IPdfIntegerList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                      // slot 5
  virtual IPdfIntegerListCursor* GetHead() = 0;   // slot 6: before the first element
  virtual IPdfIntegerListCursor* GetTail() = 0;   // slot 7: behind the last element
  virtual int64_t GetCount() = 0;                 // slot 8
};

class IPdfIntegerListCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                              // slot 5
  virtual bool MovePrevious() = 0;                          // slot 6
  virtual int32_t GetCurrent() = 0;                         // slot 7: 0 off an element
  virtual bool IsEqual(IPdfIntegerListCursor* other) = 0;   // slot 8
  virtual bool Assign(IPdfIntegerListCursor* other) = 0;    // slot 9
  virtual IPdfIntegerListCursor* Clone() = 0;               // slot 10
};
