#pragma once

// PDF values as typed records, shared by the dictionary and array objects:
// a type code followed by an 8-byte payload. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfArray;
class IPdfDictionary;

// What a PdfValue holds. Reading gives every type; writing refuses 0, 8 and
// 10 (0x80070057).
enum PdfValueType : uint32_t {
  kPdfValueNothing = 0,     // absent entry or element
  kPdfValueBoolean = 1,     // payload.boolean
  kPdfValueInteger = 2,     // payload.integer
  kPdfValueReal = 3,        // payload.real
  kPdfValueString = 4,      // payload.string: the string's bytes
  kPdfValueName = 5,        // payload.string: the name without its slash
  kPdfValueArray = 6,       // payload.array
  kPdfValueDictionary = 7,  // payload.dictionary
  kPdfValueStream = 8,      // no payload
  kPdfValueNull = 9,        // no payload
  kPdfValueReference = 10,  // no payload; met only while enumerating
};

// The payload of a value. Objects read out carry a new reference, which the
// reader releases; objects passed in are borrowed for the call.
union PdfValuePayload {
  bool boolean;
  int32_t integer;
  float real;
  IPdfByteString* string;
  IPdfArray* array;
  IPdfDictionary* dictionary;
  uint64_t raw;
};
static_assert(sizeof(PdfValuePayload) == 8, "a value's payload is 8 bytes");

struct PdfValue {
  uint32_t type;  // PdfValueType
  PdfValuePayload payload;
};
