#pragma once

// Typed reads of a stored value, shared by the array and dictionary
// getters: the value is resolved, and another kind (or no value) gives the
// fallback or the empty value.

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace pdfium_typed_value {

inline CPdfiumObject* Resolve(CPdfiumObject* stored) { return stored ? stored->GetDirect() : nullptr; }

inline int32_t Integer(CPdfiumObject* stored, int32_t fallback) {
  const CPdfiumObject* o = Resolve(stored);
  return o && o->IsNumber() ? o->GetInteger() : fallback;
}
inline float Number(CPdfiumObject* stored, float fallback) {
  const CPdfiumObject* o = Resolve(stored);
  return o && o->IsNumber() ? o->GetNumber() : fallback;
}
// Only a boolean stored directly counts.
inline bool Boolean(CPdfiumObject* stored, bool fallback) {
  return stored && stored->IsBoolean() ? stored->AsBoolean()->GetValue() : fallback;
}
inline CPdfiumByteString String(CPdfiumObject* stored) {
  const CPdfiumObject* o = Resolve(stored);
  return o && o->IsString() ? o->AsString()->GetBytes() : CPdfiumByteString();
}
inline CPdfiumWideString UnicodeText(CPdfiumObject* stored) {
  const CPdfiumObject* o = Resolve(stored);
  return o && o->IsString() ? o->GetUnicodeText() : CPdfiumWideString();
}
inline CPdfiumByteString Name(CPdfiumObject* stored) {
  const CPdfiumObject* o = Resolve(stored);
  return o && o->IsName() ? o->AsName()->GetName() : CPdfiumByteString();
}
inline CPdfiumArray* Array(CPdfiumObject* stored) {
  CPdfiumObject* o = Resolve(stored);
  return o ? o->AsArray() : nullptr;
}
inline CPdfiumDictionary* Dict(CPdfiumObject* stored) {
  CPdfiumObject* o = Resolve(stored);
  return o ? o->GetDict() : nullptr;
}
inline CPdfiumStream* Stream(CPdfiumObject* stored) {
  CPdfiumObject* o = Resolve(stored);
  return o ? o->AsStream() : nullptr;
}

}  // namespace pdfium_typed_value
