#pragma once

#include "pdf/writer/writer_object.h"

class CPdfiumObject;

// True when the handle's resolved object is `object` itself, when both are
// absent, or when the platform's deep comparison (references followed,
// same kind and value, through arrays and dictionaries) finds them equal;
// false when exactly one is absent.
bool ObjectEquals(const CWriterObject& handle, const CPdfiumObject* object);
