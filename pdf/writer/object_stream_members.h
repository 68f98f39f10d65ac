#pragma once

// Reading the object streams of a parsed file: recognising one and listing
// the numbers of the objects stored in it, so that a save can treat those
// objects one by one.

#include <cstdint>

#include "pdf/writer/writer_object.h"

class CPdfiumDocument;

// True when the handle's dictionary (or stream dictionary) has a Type,
// resolved, that is a name or string of exactly the bytes ObjStm, and an N,
// resolved and read as an integer, of 1 or more.
bool IsObjectStream(const CWriterObject& object);

// A new array of integers: the object numbers in the header of object
// stream `number`, in header order. An empty array when that object is no
// object stream or its N is negative; the list stops at the end of the
// data when the header holds fewer pairs than N says. An empty handle when
// the stream's data cannot be read or decoded.
CWriterObject GetObjectStreamMembers(CPdfiumDocument* document, uint32_t number);
