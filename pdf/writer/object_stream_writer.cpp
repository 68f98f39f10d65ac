/*
 * Gathers serialized objects in two growing buffers, "number offset" pairs in the header and
 * object text in the body. AddObject extends both, and BuildObjectStream joins them without
 * copying and describes the result in a dictionary. Since header and body are kept apart, offsets
 * can count from the first body byte before the header's final size is known.
 */
#include "pdf/writer/object_stream_writer.h"

#include <utility>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/buffer_source.h"
#include "pdf/writer/concat_source.h"
#include "pdf/writer/object_serializer.h"

namespace {

// The header buffer's first capacity: room for about a hundred pairs.
constexpr uint32_t kHeaderCapacity = 1050;

// A 32-bit count as a PDF integer; false when it does not fit.
bool FitsInteger(uint64_t value) { return value <= 0x7FFFFFFF; }

}  // namespace

CObjectStreamWriter::CObjectStreamWriter(uint32_t bodyCapacity)
    : header_(CByteBuffer::Create(kHeaderCapacity)), body_(CByteBuffer::Create(bodyCapacity)) {}

// Moving an integer just copies it, so the count is exchanged for 0; otherwise the emptied writer
// would still report objects.
CObjectStreamWriter::CObjectStreamWriter(CObjectStreamWriter&& other) noexcept
    : count_(std::exchange(other.count_, 0)), header_(std::move(other.header_)), body_(std::move(other.body_)) {}

CObjectStreamWriter& CObjectStreamWriter::operator=(CObjectStreamWriter&& other) noexcept {
  if (this != &other) {
    count_ = std::exchange(other.count_, 0);
    header_ = std::move(other.header_);
    body_ = std::move(other.body_);
  }
  return *this;
}

void CObjectStreamWriter::Swap(CObjectStreamWriter& other) noexcept {
  std::swap(count_, other.count_);
  header_.swap(other.header_);
  body_.swap(other.body_);
}

bool CObjectStreamWriter::AddObject(CObjectSerializer* serializer, uint32_t number, const CWriterObject& object) {
  if (!serializer || !object.HasObject() || !header_ || !body_) return false;
  // The separator goes in before the offset is taken, so the offset points at the object and not
  // at the space. If object 5 is "12" and object 6 is "[ ]", the body is "12 [ ]" and the header
  // "5 0 6 3 ".
  if (CByteBuffer::GetSize(body_) > 0 && !CByteBuffer::AppendByte(body_, ' ')) return false;
  const uint32_t offset = CByteBuffer::GetSize(body_);
  CBufferSink sink(body_);
  // The header entry follows only after the text is complete, so a failed object is not listed.
  // Its leftover bytes stay in the body, and the next offset, taken from the body's size, lies
  // past them.
  if (!serializer->SerializeObject(&sink, object)) return false;
  if (!CByteBuffer::AppendFormat(header_, "%u %u ", number, offset)) return false;
  ++count_;
  return true;
}

uint64_t CObjectStreamWriter::GetTotalSize() const {
  // Added in 64 bits, since two 32-bit sizes can exceed 32 bits together.
  const uint64_t header = header_ ? CByteBuffer::GetSize(header_) : 0;
  const uint64_t body = body_ ? CByteBuffer::GetSize(body_) : 0;
  return header + body;
}

void CObjectStreamWriter::Clear() {
  count_ = 0;
  CByteBuffer::Clear(header_);
  CByteBuffer::Clear(body_);
}

bool CObjectStreamWriter::BuildObjectStream(CWriterObject* dictionary, DataSourceHandle* data) const {
  if (!dictionary || !data || !header_ || !body_) return false;
  const uint64_t headerSize = CByteBuffer::GetSize(header_);
  const uint64_t total = GetTotalSize();
  // This one check covers all three integers below: the header is part of the total, and each
  // object adds at least four header bytes, so the count is smaller still.
  if (!FitsInteger(total)) return false;
  *data = ConcatSources({MakeBufferSource(header_), MakeBufferSource(body_)}, false);
  if (!*data) return false;
  CWriterObject dict = CWriterObject::NewDictionary();
  *dictionary = dict;
  // For the header "5 0 6 3 " and body "12 [ ]" this gives Length 14, N 2 and First 8. Both
  // outputs are already assigned here, so they may be set even when the result is false.
  return dict.SetDictElement("Type", CWriterObject::NewName("ObjStm")) &&
         dict.SetDictElement("Length", CWriterObject::NewInteger(static_cast<int32_t>(total))) &&
         dict.SetDictElement("N", CWriterObject::NewInteger(static_cast<int32_t>(count_))) &&
         dict.SetDictElement("First", CWriterObject::NewInteger(static_cast<int32_t>(headerSize)));
}
