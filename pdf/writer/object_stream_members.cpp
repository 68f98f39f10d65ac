/*
 * Recognises object streams and lists the object numbers in their headers. GetObjectStreamMembers
 * checks the object with IsObjectStream, decodes the whole stream into a buffer and then reads its
 * header word by word. An empty array means there is nothing to list, while an empty handle means
 * that listing failed, so callers must tell the two apart.
 */
#include "pdf/writer/object_stream_members.h"

#include <string_view>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/document_access.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

constexpr std::string_view kObjStm = "ObjStm";

// The value of the leading decimal digits of a word, saturating at the
// int32 range; 0 when it has none.
int32_t LeadingNumber(const CPdfiumByteString& word) {
  // "12ab" gives 12 and "-5" gives 0. The limit is checked after every digit, so the 64-bit value
  // cannot overflow however long the word is.
  int64_t value = 0;
  for (const char ch : word.AsView()) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(value);
}

int32_t ResolvedInteger(const CWriterObject& value) {
  const CPdfiumObject* object = value.GetResolvedObject();
  // A missing entry or one that resolves to nothing counts as 0, which makes IsObjectStream answer
  // false when N is absent.
  return object ? object->GetInteger() : 0;
}

}  // namespace

bool IsObjectStream(const CWriterObject& object) {
  const CPdfiumObject* type = object.GetDictElement("Type").GetResolvedObject();
  if (type == nullptr) return false;
  std::string_view bytes;
  if (const CPdfiumName* name = type->AsName()) {
    bytes = name->GetName().AsView();
  } else if (const CPdfiumString* string = type->AsString()) {
    bytes = string->GetBytes().AsView();
  } else {
    return false;
  }
  return bytes == kObjStm && ResolvedInteger(object.GetDictElement("N")) >= 1;
}

CWriterObject GetObjectStreamMembers(CPdfiumDocument* document, uint32_t number) {
  const CWriterObject stream = GetIndirectObject(document, number);
  if (!IsObjectStream(stream)) return CWriterObject::NewArray();
  const int32_t count = ResolvedInteger(stream.GetDictElement("N"));
  if (count < 0) return CWriterObject::NewArray();

  // The members listed before any damage in the stream's data still count.
  bool damaged = false;
  const ByteBufferHandle data = ReadAllFromSource(LoadFilteredStreamData(document, number, &damaged), 0);
  if (!data) return CWriterObject();
  CWriterObject members = CWriterObject::NewArray();
  if (CByteBuffer::GetSize(data) == 0) return members;
  CPdfiumSyntaxParser parser(CByteBuffer::GetData(data), CByteBuffer::GetSize(data));
  for (int32_t i = 0; i < count; ++i) {
    const CPdfiumByteString word = parser.GetNextWord();
    // Ends the list when the words run out, so an N far larger than the data does not keep the
    // loop going.
    if (word.IsEmpty()) break;
    // The header is made of pairs, number then offset, and the offset is skipped: "12 0 15 30"
    // with N 2 gives the array 12, 15.
    parser.GetNextWord();
    // On failure the partial list is dropped, so a caller does not take it for the full one.
    if (!members.AppendToArray(CWriterObject::NewInteger(LeadingNumber(word)))) return CWriterObject();
  }
  return members;
}
