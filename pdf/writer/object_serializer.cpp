/*
 * Turns PDF objects into text by recursion: SerializeObject dispatches on the kind, and arrays and
 * dictionaries call it again for each value they hold. Nested references are printed by number and
 * not followed, so a cycle made through references does not recurse. Indirect objects and streams
 * wrap that text in framing lines; the two stream writers share WriteStreamHead and differ in
 * where their data come from. A failed sink call ends the work at once, so after false the sink
 * may hold part of an object.
 */
#include "pdf/writer/object_serializer.h"

#include <cstring>

#include "pdf/writer/pdf_syntax_writer.h"
#include "pdf/writer/writer_limits.h"
#include "pdf/writer/writer_sink.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

bool WriteToken(IWriterSink* sink, const char* token) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(token));
  // A short write counts as a failure, not as something to resume.
  return sink->Write(token, length) == length;
}

bool IsDictionaryOrStream(const CPdfiumObject* object) {
  return object && (object->IsDictionary() || object->IsStream());
}

// The data of a stream is copied through this many bytes at a time.
constexpr size_t kCopyChunk = 4096;

}  // namespace

CObjectSerializer::~CObjectSerializer() = default;

std::shared_ptr<CObjectSerializer> MakeObjectSerializer() { return std::make_shared<CObjectSerializer>(); }

bool CObjectSerializer::SerializeObject(IWriterSink* sink, const CWriterObject& object) {
  if (!sink) return false;
  // Tested before the object is fetched: a void handle that carries a number has no object to look
  // at but is still written as a reference.
  if (object.IsReference()) {
    // The shortest reference, "1 0 R", has five characters, so a result of 4 or less means it was
    // not written whole.
    return sink->Printf("%u %u R", object.GetObjectNumber(), object.GetGenerationNumber()) > 4;
  }
  const CPdfiumObject* held = object.GetObject();
  if (!held) return false;
  switch (held->GetKind()) {
    case PdfiumObjectKind::kBoolean:
      return WriteToken(sink, held->AsBoolean()->GetValue() ? "true" : "false");
    case PdfiumObjectKind::kNull:
      return WriteToken(sink, "null");
    case PdfiumObjectKind::kNumber:
      if (held->AsNumber()->IsInteger()) return sink->Printf("%d", held->GetInteger()) >= 1;
      return WriteNumber(sink, *held->AsNumber());
    case PdfiumObjectKind::kArray:
      return WriteArray(sink, object);
    case PdfiumObjectKind::kName:
      return WriteName(sink, object.GetNameText());
    case PdfiumObjectKind::kString: {
      const CPdfiumByteString& bytes = held->AsString()->GetBytes();
      const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.c_str());
      // The end comes from the stored length, not from a terminator, so zero bytes inside the
      // string are kept.
      const uint8_t* end = begin + bytes.GetLength();
      return NeedsHexString(begin, end) ? WriteHexString(sink, begin, end) : WriteLiteralString(sink, begin, end);
    }
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream:
      return WriteDictionary(sink, object);
    default:
      return false;
  }
}

bool CObjectSerializer::WriteArray(IWriterSink* sink, const CWriterObject& object) {
  if (!WriteToken(sink, "[ ")) return false;
  // Each element is followed by a space, the last one too: two integers give "[ 1 2 ]" and an
  // empty array gives "[ ]".
  const uint32_t count = object.GetArrayCount();
  for (uint32_t i = 0; i < count; ++i) {
    if (!SerializeObject(sink, object.GetArrayElement(i))) return false;
    if (sink->PutChar(' ') != 1) return false;
  }
  return WriteToken(sink, "]");
}

bool CObjectSerializer::WriteDictionary(IWriterSink* sink, const CWriterObject& object) {
  if (!sink) return false;
  // Unlike SerializeObject, this follows a reference: a handle that refers to a dictionary gets
  // the dictionary's entries written, not "N G R".
  const CPdfiumObject* resolved = object.GetResolvedObject();
  if (!IsDictionaryOrStream(resolved)) return false;
  const CPdfiumDictionary* dict = resolved->GetDict();
  if (!WriteToken(sink, "<< ")) return false;
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    if (!WriteName(sink, dict->GetKeyAt(i).c_str())) return false;
    if (sink->PutChar(' ') != 1) return false;
    // Going through the virtual SerializeObject lets a derived serializer handle the value, and
    // makes a nested reference come out by number.
    if (!SerializeObject(sink, MakeWriterObject(dict->GetValueAt(i), false))) return false;
    if (sink->PutChar(' ') != 1) return false;
  }
  return WriteToken(sink, ">>");
}

bool CObjectSerializer::WriteIndirectObject(IWriterSink* sink, uint32_t number, uint32_t generation,
                                            const CWriterObject& object) {
  // Checked before the header line is printed, so an empty handle leaves no unfinished "obj" in
  // the sink.
  if (!sink || !object.HasObject()) return false;
  // The shortest header, "1 0 obj" with its line feed, has eight characters.
  if (sink->Printf("%u %u obj\n", number, generation) < 8) return false;
  if (!SerializeObject(sink, object)) return false;
  return WriteToken(sink, "\nendobj\n\n");
}

bool CObjectSerializer::WriteStreamHead(IWriterSink* sink, uint32_t number, uint32_t generation,
                                        const CWriterObject& object, uint64_t* dataOffset) {
  // Tests the handle's own object, so a reference to a stream is refused here although
  // WriteDictionary would follow it.
  if (!sink || !IsDictionaryOrStream(object.GetObject())) return false;
  if (sink->Printf("%u %u obj\n", number, generation) < 8) return false;
  if (!WriteDictionary(sink, MakeWriterObject(object.GetObject(), false))) return false;
  if (!WriteToken(sink, "\nstream\n")) return false;
  if (dataOffset) {
    // Must come after the line feed that ends "stream". In an empty sink, object 1 0 with an empty
    // dictionary takes 8 + 5 + 8 bytes, so its data offset is 21. Without dataOffset the sink is
    // not asked, and one that cannot tell its position still works.
    const int64_t position = sink->Tell();
    if (position < 0 || static_cast<uint64_t>(position) > writer_limits::kMaxWrittenOffset) return false;
    *dataOffset = static_cast<uint64_t>(position);
  }
  return true;
}

bool CObjectSerializer::WriteStreamObject(IWriterSink* sink, uint32_t number, uint32_t generation,
                                          const CWriterObject& object, const ByteBufferHandle& data,
                                          uint64_t* dataOffset, uint64_t* dataLength) {
  if (!WriteStreamHead(sink, number, generation, object, dataOffset)) return false;
  // An empty data handle is valid and gives a stream with no data bytes, framed like the others.
  const uint32_t size = data ? CByteBuffer::GetSize(data) : 0;
  if (size > 0 && sink->Write(CByteBuffer::GetData(data), size) != size) return false;
  // Leaves out the line feed before "endstream", which is not data. It is set before the closing
  // lines are written, so callers should rely on it only when the result is true.
  if (dataLength) *dataLength = size;
  return WriteToken(sink, "\nendstream\nendobj\n\n");
}

bool CObjectSerializer::WriteStreamObjectFromSource(IWriterSink* sink, uint32_t number, uint32_t generation,
                                                    const CWriterObject& object, const DataSourceHandle& source,
                                                    uint64_t* dataOffset, uint64_t* dataLength) {
  if (!source) return false;
  if (!WriteStreamHead(sink, number, generation, object, dataOffset)) return false;
  uint8_t chunk[kCopyChunk];
  uint64_t total = 0;
  while (true) {
    // A read may give fewer bytes than the chunk holds; just a result of 0 ends the loop. Sources
    // that fill each request deliver 10000 bytes as 4096, 4096 and 1808.
    const int64_t read = ReadSource(source, chunk, sizeof chunk);
    if (read < 0) return false;
    if (read == 0) break;
    const uint32_t count = static_cast<uint32_t>(read);
    if (sink->Write(chunk, count) != count) return false;
    total += count;
  }
  // A source that stopped on an error has not given all of its data.
  if (SourceHasError(source)) return false;
  // The dictionary went out before the data were counted, so its Length cannot be corrected here;
  // the caller can compare it with this total.
  if (dataLength) *dataLength = total;
  return WriteToken(sink, "\nendstream\nendobj\n\n");
}
