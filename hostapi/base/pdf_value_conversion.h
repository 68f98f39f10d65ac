#pragma once

// The conversion between platform objects and the public PdfValue records
// that the dictionary and array objects share: reading an object as a
// value, and making a new object from a value (a host's own dictionary and
// array objects included).

#include <cstdint>
#include <memory>

#include "api/public/pdf_array.h"
#include "api/public/pdf_dictionary.h"
#include "api/public/pdf_value.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObject;

// Bounds on what a host's own dictionary or array object may hand in: the
// entries taken from one object and the nesting of objects inside objects.
// What lies beyond is skipped.
inline constexpr uint32_t kMaxHostValueEntries = 1u << 20;
inline constexpr int kMaxHostValueDepth = 64;

// The value type of `object`, references followed when `follow` is set (an
// unresolvable reference reads as null) and reported as kPdfValueReference
// otherwise; kPdfValueNothing for null. When `payload` is given it receives
// the value, objects with a new reference (views over the object for arrays
// and dictionaries); when one cannot be allocated the result is
// kPdfValueNothing with 0x8007000e.
uint32_t ReadPdfValue(CPdfiumObject* object, bool follow, PdfValuePayload* payload);

// A new direct object for a value; null with 0x80070057 for a type that
// cannot be written (nothing, stream, reference, unknown codes, a null
// array or dictionary object). Arrays and dictionaries of the library are
// copied, so that no object ends up under two parents.
std::unique_ptr<CPdfiumObject> NewPdfObjectFromValue(uint32_t type, const PdfValuePayload& payload,
                                                     int depth = 0);

// The platform dictionary behind a dictionary object: the library's own,
// borrowed (`*owned` false); for a host's object a new one filled from its
// enumerator (`*owned` true), values that cannot be written skipped. Null
// for a null object.
CPdfiumDictionary* CopyToDictionary(IPdfDictionary* dictionary, bool* owned, int depth = 0);

// The same for array objects, filled through GetCount and GetAt.
CPdfiumArray* CopyToArray(IPdfArray* array, bool* owned, int depth = 0);

// Releases the object a value read out carries (strings, names, arrays and
// dictionaries).
void ReleasePdfValue(uint32_t type, const PdfValuePayload& payload);
