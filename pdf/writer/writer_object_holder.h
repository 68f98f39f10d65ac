#pragma once

// CWriterObjectHolder: the record one writer handle stands on; copies of a
// handle share it. It points at a platform object (or at none: the handle
// is then void), says whether it destroys that object at its end, and
// caches the object and generation numbers the handle reports.

#include <cstdint>

class CPdfiumObject;

struct CWriterObjectHolder {
  CWriterObjectHolder(CPdfiumObject* heldObject, bool ownsObject, uint32_t number, uint32_t generation = 0)
      : object(heldObject), owns(ownsObject), objectNumber(number), generationNumber(generation) {}
  // Destroys an owned object that is still direct and free-standing; an
  // object that was stored into a container or given a number in a
  // document's object list lives on there.
  ~CWriterObjectHolder();
  CWriterObjectHolder(const CWriterObjectHolder&) = delete;
  CWriterObjectHolder& operator=(const CWriterObjectHolder&) = delete;

  // The platform object; never changes after the holder is made.
  CPdfiumObject* const object;
  // True while the holder is to destroy the object at its end.
  bool owns;
  // The object's number as last reported (0 for a direct object or none).
  uint32_t objectNumber;
  // 0 except for references made with an explicit generation.
  uint32_t generationNumber;
};
