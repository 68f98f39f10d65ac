#pragma once

// The built-in treatments of path and shading objects, and the clip
// reduction the image treatment runs first. Rectangles arrive in the space
// of the object list (page or form space).

#include <cstddef>

#include "api/public/pdf_geometry.h"

class IPdfPageObjectList;
class IPdfPageObjectMain;
class IPdfPageObjectRef;
class IPdfPathObject;

// Cuts the rectangles (mapped into the path's own space) out of the path:
// the stroke loses its pieces inside them, the fill region loses their
// area; a path both filled and stroked becomes its stroke part and, right
// after it in `list` (after `position`), a new fill-only object. A path
// whose matrix cannot be inverted is emptied. False only for a path both
// filled and stroked when there is no list to put the fill part in
// (nothing changes then).
bool RedactPathObject(const PdfRect* rects, size_t count, IPdfPathObject* path, IPdfPageObjectList* list,
                      IPdfPageObjectRef* position);

// Takes the rectangles out of every clip path of the object (clip paths
// are in list space). With `addWhenEmpty`, an object without clip paths
// gets one: its box minus the rectangles. `*emptied` (may be null) is set
// when a clip region is left with nothing, so the object draws nothing.
// False when the object has no clip interface.
bool ReduceClip(const PdfRect* rects, size_t count, IPdfPageObjectMain* object, bool addWhenEmpty, bool* emptied);

// The shading treatment: the clip reduction above with `addWhenEmpty`; a
// shading left with an empty clip is removed from `list` and `position`
// moves to the object that followed it. False when the object has no clip
// interface, or the removal fails.
bool RedactShadingObject(const PdfRect* rects, size_t count, IPdfPageObjectList* list, IPdfPageObjectRef* position);
