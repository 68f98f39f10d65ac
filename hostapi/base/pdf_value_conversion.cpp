/*
 * Converts between the platform's PDF objects and the typed payloads that hosts see, in both
 * directions. ReadPdfValue turns an object into a type code and a payload, and
 * NewPdfObjectFromValue builds a free-standing object from such a pair. For containers the latter
 * calls CopyToArray or CopyToDictionary, which call it again for their elements with the depth
 * raised by one. Limits on depth and entry count bound this recursion, since a host may implement
 * the container interfaces itself. Each payload fetched during a copy is given back through
 * ReleasePdfValue once its element has been converted.
 */
#include "hostapi/base/pdf_value_conversion.h"

#include <algorithm>
#include <new>
#include <string>

#include "api/last_error.h"
#include "hostapi/base/pdf_array.h"
#include "hostapi/base/pdf_dictionary.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "hostapi/base/private_ids.h"

namespace {

// Holds a platform object that may be borrowed or owned.
template <class T>
struct Held {
  T* object = nullptr;
  // Set through its address by CopyToArray and CopyToDictionary; when true, the destructor deletes
  // the object unless TakeOrCopy has handed it on.
  bool owned = false;
  ~Held() {
    if (owned) delete object;
  }
  // A free-standing copy to store: the object itself when owned, else a
  // copy of it.
  std::unique_ptr<CPdfiumObject> TakeOrCopy() {
    if (!object) return nullptr;
    if (owned) {
      // Cleared before the pointer is handed over, or the destructor would delete the object a
      // second time.
      owned = false;
      return std::unique_ptr<CPdfiumObject>(object);
    }
    // A borrowed object still belongs to its present holder, so a new container must get a clone.
    return object->Clone();
  }
};

CPdfiumByteString BytesOf(IPdfByteString* text) {
  const std::string bytes = ReadByteArgument(text);
  return CPdfiumByteString(bytes);
}

}  // namespace

// Without a payload only the type is determined and no wrapper objects are created. With one,
// strings, names, arrays and dictionaries put an interface pointer into it that the caller
// releases through ReleasePdfValue.
uint32_t ReadPdfValue(CPdfiumObject* object, bool follow, PdfValuePayload* payload) {
  if (!object) return kPdfValueNothing;
  if (object->IsReference()) {
    if (!follow) return kPdfValueReference;
    object = object->GetDirect();
    // A reference that leads to no object counts as a null value, while a null argument gives
    // kPdfValueNothing.
    if (!object) return kPdfValueNull;
  }
  switch (object->GetKind()) {
    case PdfiumObjectKind::kBoolean:
      if (payload) payload->boolean = object->AsBoolean()->GetValue();
      return kPdfValueBoolean;
    case PdfiumObjectKind::kNumber:
      // Integers and reals are one object kind but two value types, each with its own payload
      // member.
      if (object->AsNumber()->IsInteger()) {
        if (payload) payload->integer = object->GetInteger();
        return kPdfValueInteger;
      }
      if (payload) payload->real = object->GetNumber();
      return kPdfValueReal;
    case PdfiumObjectKind::kString:
    case PdfiumObjectKind::kName: {
      const uint32_t type = object->IsString() ? kPdfValueString : kPdfValueName;
      if (!payload) return type;
      payload->string = NewByteStringFromCString(object->GetString().AsView());
      // When the string object could not be created the type becomes kPdfValueNothing, so a string
      // type never comes with a null pointer. Arrays and dictionaries follow the same rule.
      return payload->string ? type : kPdfValueNothing;
    }
    case PdfiumObjectKind::kArray:
      if (!payload) return kPdfValueArray;
      payload->array = NewArrayObject(object->AsArray(), false);
      return payload->array ? kPdfValueArray : kPdfValueNothing;
    case PdfiumObjectKind::kDictionary:
      if (!payload) return kPdfValueDictionary;
      payload->dictionary = NewDictionaryObject(object->AsDictionary(), false);
      return payload->dictionary ? kPdfValueDictionary : kPdfValueNothing;
    case PdfiumObjectKind::kStream:
      // Streams are reported by type alone; the payload is left untouched.
      return kPdfValueStream;
    case PdfiumObjectKind::kNull:
      return kPdfValueNull;
    case PdfiumObjectKind::kReference:
      break;
  }
  return kPdfValueNull;
}

// The result shares nothing with the payload, so the caller may release the payload right
// afterwards. Types that cannot be built from a payload, such as references and streams, and null
// containers return null with kInvalidArgument.
std::unique_ptr<CPdfiumObject> NewPdfObjectFromValue(uint32_t type, const PdfValuePayload& payload, int depth) {
  switch (type) {
    case kPdfValueBoolean:
      return std::make_unique<CPdfiumBoolean>(payload.boolean);
    case kPdfValueInteger:
      return std::make_unique<CPdfiumNumber>(payload.integer);
    case kPdfValueReal:
      return std::make_unique<CPdfiumNumber>(payload.real);
    case kPdfValueString:
      return std::make_unique<CPdfiumString>(BytesOf(payload.string));
    case kPdfValueName:
      return std::make_unique<CPdfiumName>(BytesOf(payload.string));
    case kPdfValueNull:
      return std::make_unique<CPdfiumNull>();
    case kPdfValueArray: {
      Held<CPdfiumArray> held;
      // The depth is passed on unchanged; it grows only when the copy converts an element.
      held.object = CopyToArray(payload.array, &held.owned, depth);
      if (held.object) return held.TakeOrCopy();
      break;
    }
    case kPdfValueDictionary: {
      Held<CPdfiumDictionary> held;
      held.object = CopyToDictionary(payload.dictionary, &held.owned, depth);
      if (held.object) return held.TakeOrCopy();
      break;
    }
    default:
      break;
  }
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return nullptr;
}

CPdfiumDictionary* CopyToDictionary(IPdfDictionary* dictionary, bool* owned, int depth) {
  *owned = false;
  if (!dictionary) return nullptr;
  void* own = nullptr;
  // A dictionary made by the library hands out its platform object directly. It is returned as
  // borrowed, with owned false, and must not be deleted by the caller.
  if (dictionary->QueryInterface(kPdfDictionaryObjectId, &own) && own) return static_cast<CPdfiumDictionary*>(own);
  auto copy = std::make_unique<CPdfiumDictionary>();
  // At the depth limit the copy is an empty dictionary, not a failure. This is what ends the
  // recursion for a host container that contains itself.
  if (depth < kMaxHostValueDepth) {
    IPdfDictionaryEnumerator* entries = dictionary->GetEnumerator();
    // The limit is tested before MoveNext, so an enumerator that never ends is left after
    // kMaxHostValueEntries steps.
    for (uint32_t taken = 0; entries && taken < kMaxHostValueEntries && entries->MoveNext(); ++taken) {
      IPdfByteString* name = nullptr;
      PdfValue value{};
      value.type = entries->GetCurrent(&name, &value);
      std::unique_ptr<CPdfiumObject> object =
          name ? NewPdfObjectFromValue(value.type, value.payload, depth + 1) : nullptr;
      // An entry without a name or with a value that cannot be converted is left out, and the rest
      // are still copied.
      if (object) copy->SetFor(ReadByteArgument(name), std::move(object));
      // Released only after the conversion, which reads through these pointers. This also runs for
      // skipped entries, so their references do not leak.
      ReleasePdfValue(value.type, value.payload);
      if (name) name->Release();
    }
    if (entries) entries->Release();
  }
  *owned = true;
  return copy.release();
}

CPdfiumArray* CopyToArray(IPdfArray* array, bool* owned, int depth) {
  *owned = false;
  if (!array) return nullptr;
  void* own = nullptr;
  if (array->QueryInterface(kPdfArrayObjectId, &own) && own) return static_cast<CPdfiumArray*>(own);
  auto copy = std::make_unique<CPdfiumArray>();
  if (depth < kMaxHostValueDepth) {
    // The count comes from the host and is capped before the loop.
    const uint32_t count = std::min(array->GetCount(), kMaxHostValueEntries);
    for (uint32_t i = 0; i < count; ++i) {
      PdfValuePayload payload{};
      const uint32_t type = array->GetAt(static_cast<int32_t>(i), &payload);
      std::unique_ptr<CPdfiumObject> object = NewPdfObjectFromValue(type, payload, depth + 1);
      // Elements that cannot be converted are left out and later ones move up: an integer, a
      // stream and a name give an array of two.
      if (object) copy->Append(std::move(object));
      ReleasePdfValue(type, payload);
    }
  }
  *owned = true;
  return copy.release();
}

// The type decides which member is read as an interface pointer; plain values need no release. The
// payload is not cleared, so it must be passed in only once for each reference held.
void ReleasePdfValue(uint32_t type, const PdfValuePayload& payload) {
  switch (type) {
    case kPdfValueString:
    case kPdfValueName:
      if (payload.string) payload.string->Release();
      break;
    case kPdfValueArray:
      if (payload.array) payload.array->Release();
      break;
    case kPdfValueDictionary:
      if (payload.dictionary) payload.dictionary->Release();
      break;
    default:
      break;
  }
}
