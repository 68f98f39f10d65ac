#pragma once

// WalkReachableObjects: a walk over the objects reachable from one object
// through references, kept on a work list so that long reference chains
// and deep nesting cost no stack.

#include <cstdint>
#include <functional>

class CPdfiumObject;

// From `start`: at a reference, `filter` is asked with the referenced
// number and the reference is skipped when it answers true; otherwise
// `visitor` is called with the number and the walk goes on into the
// referenced object, read after the visitor ran (so that a visitor may
// change it first). Arrays are walked by element, dictionaries by value,
// streams by their dictionary's values; other objects end their branch.
// Both functions are required (an empty one throws std::bad_function_call).
void WalkReachableObjects(const CPdfiumObject* start, const std::function<bool(uint32_t)>& filter,
                          const std::function<void(uint32_t)>& visitor);
