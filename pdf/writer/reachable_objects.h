#pragma once

// Reference walks over objects seen through writer handles. Both keep
// their own work list, so long reference chains and deep nesting cost no
// stack.

#include <cstdint>
#include <functional>

#include "pdf/writer/writer_object.h"

// Visits the indirect objects reachable from `start`. At a reference to
// number n: when seen(n) answers true the branch ends there; otherwise
// visit(n) is called and the walk goes on into the object n names (a
// missing object ends the branch). Arrays are walked by element from
// index 0, dictionaries and streams by the values of their dictionary in
// its order; other objects and empty or void handles end their branch.
// The walk keeps no memory of its own: the caller's seen predicate stops
// it at objects already visited, and so also on cycles. An empty function
// object throws std::bad_function_call once the walk has something to ask.
void WalkReferences(const CWriterObject& start, const std::function<bool(uint32_t)>& seen,
                    const std::function<void(uint32_t)>& visit);

// A deep copy of `handle` in which every reference is replaced by what
// map answers for it (in depth-first order, elements by index, entries in
// dictionary order). A handle that holds a reference gives map(handle); an
// empty, void or unresolvable handle, and any object that is no array,
// dictionary or stream, comes back as the handle itself. Empty as soon as
// map answers an empty or void handle. `handle` and what it reaches stay
// unchanged.
CWriterObject MapReferences(const CWriterObject& handle,
                            const std::function<CWriterObject(const CWriterObject&)>& map);
