#pragma once

// Deep equality of PDF objects.

#include "platform/pdf/object/pdfium_object.h"

// True when `a` and `b` hold the same value: kinds (after following
// references), scalar values (numbers compared by value, strings by bytes),
// array elements in order, dictionary entries by key, and a stream's
// dictionary and stored bytes. Two references to the same number in the
// same list are equal without being followed; an unresolvable reference
// equals nothing else. Cycles are handled: a pair of objects met again is
// taken as equal. Two null pointers are equal.
bool PdfiumDeepEqual(const CPdfiumObject* a, const CPdfiumObject* b);
