#pragma once

// The built-in treatment of text objects: every character whose box (from
// its origin to its advance, descent to ascent of the font) touches one of
// the rectangles is removed from the object; an object left without
// characters is removed from its list.

#include <cstddef>

#include "api/public/pdf_geometry.h"

class IPdfPageObjectList;
class IPdfPageObjectRef;

// The text object is the one at `position` in `list`. True when the walk
// may go on: nothing hit, some characters removed, or the object removed
// and `position` moved to the object that followed it. False without an
// object at the position or a text object behind it, or when the removal
// gives no position back.
bool RedactTextObject(const PdfRect* rects, size_t count, IPdfPageObjectList* list, IPdfPageObjectRef* position);
