/*
 * Runs a stream's data through a filter and builds the dictionary that describes the result.
 * EncodeStream checks the target and the filter first, then works on a copy, so a failure at a
 * later step leaves the caller's stream as it was. CombineFilters merges the filter names, and the
 * form of the length argument decides whether the encoded data are read now or left for the caller
 * to read.
 */
#include "pdf/writer/stream_encoding.h"

#include <cstdint>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/byte_buffer.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

bool IsNameOrArray(const CPdfiumObject* object) { return object && (object->IsName() || object->IsArray()); }

// Appends copies of the filter names of `entry` (a name, or each element of
// an array) to `array`.
bool AppendNames(const CWriterObject& array, const CWriterObject& entry, const CPdfiumObject* resolved) {
  if (resolved->IsName()) return array.AppendToArray(entry.CloneDirect());
  const CWriterObject direct = entry.GetDirectView();
  const uint32_t count = direct.GetArrayCount();
  for (uint32_t i = 0; i < count; ++i) {
    // An element that is itself a reference is copied as its target, so the new array holds names
    // directly.
    const CWriterObject element = direct.GetArrayElement(i).CloneDirect();
    if (!element.HasObject() || !array.AppendToArray(element)) return false;
  }
  return true;
}

}  // namespace

CWriterObject CombineFilters(const CWriterObject& existing, const CWriterObject& added) {
  const CPdfiumObject* addedObject = added.GetResolvedObject();
  if (!IsNameOrArray(addedObject)) return CWriterObject();
  if (!existing.HasObject()) return added.CloneDirect();
  const CPdfiumObject* existingObject = existing.GetResolvedObject();
  if (!IsNameOrArray(existingObject)) return CWriterObject();

  // Readers decode in array order, so the filter applied last must stand first: FlateDecode added
  // to ASCII85Decode gives [FlateDecode ASCII85Decode]. An added array is cloned because the
  // existing names are appended to it.
  CWriterObject result = addedObject->IsArray() ? added.CloneDirect() : CWriterObject::NewArray();
  if (!result.HasObject()) return CWriterObject();
  if (addedObject->IsName() && !result.AppendToArray(added.CloneDirect())) return CWriterObject();
  if (!AppendNames(result, existing, existingObject)) return CWriterObject();
  return result;
}

EncodedStreamResult EncodeStream(const CWriterObject& stream, const DataSourceHandle& source,
                                 const StreamFilterHandle& filter, const CWriterObject& length) {
  const CPdfiumObject* target = stream.GetResolvedObject();
  if (target == nullptr || (!target->IsDictionary() && !target->IsStream())) return {};
  if (!source || !filter || !filter->CanApply(stream)) return {};

  const CWriterObject copy = stream.IsReference() ? stream.GetDirectView().CloneDirect() : stream.CloneDirect();
  if (!copy.HasObject()) return {};

  const CEncodedStream encoded = filter->Encode(source);
  if (!encoded.data || !encoded.filterName.HasObject()) return {};

  const CWriterObject filters = CombineFilters(copy.GetDictElement("Filter"), encoded.filterName);
  if (!filters.HasObject() || !copy.SetDictElement("Filter", filters)) return {};
  if (encoded.decodeParams.HasObject() && !copy.SetDictElement("DecodeParms", encoded.decodeParams.CloneDirect())) {
    return {};
  }

  // With a reference the byte count may stay unknown here; the caller can fill in the length
  // object once the source has been read.
  if (length.IsReference()) {
    if (!copy.SetDictElement("Length", length)) return {};
    return {copy, encoded.data};
  }
  const ByteBufferHandle data = ReadAllFromSource(encoded.data, 4096);
  // Length is stored as a signed 32-bit integer, so larger data are refused rather than given a
  // wrong count.
  if (!data || CByteBuffer::GetSize(data) > static_cast<uint32_t>(INT32_MAX)) return {};
  const int32_t size = static_cast<int32_t>(CByteBuffer::GetSize(data));
  // Counting has consumed the encoded source, so the bytes read are handed back through a new one.
  DataSourceHandle buffered = MakeBufferSource(data);
  if (!buffered || !copy.SetDictElement("Length", CWriterObject::NewInteger(size))) return {};
  return {copy, buffered};
}
