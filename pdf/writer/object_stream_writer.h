#pragma once

// CObjectStreamWriter: collects non-stream objects into one object stream.
// Each added object is serialized into a body buffer, its number and
// offset into a header buffer; BuildObjectStream then gives the stream's
// dictionary (Type ObjStm, Length, N, First; no Filter) and its still
// uncompressed data, the header followed by the body. The caller decides
// which objects go in, compresses and numbers the stream, and writes it.
//
// The data source of BuildObjectStream reads both buffers in place: it
// must be consumed before further objects are added or the writer is
// cleared.

#include <cstdint>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CObjectSerializer;

class CObjectStreamWriter {
 public:
  // The body buffer starts with `bodyCapacity` bytes, the header with 1050.
  explicit CObjectStreamWriter(uint32_t bodyCapacity);
  CObjectStreamWriter(CObjectStreamWriter&& other) noexcept;
  CObjectStreamWriter& operator=(CObjectStreamWriter&& other) noexcept;
  CObjectStreamWriter(const CObjectStreamWriter&) = delete;
  CObjectStreamWriter& operator=(const CObjectStreamWriter&) = delete;

  // Serializes `object` as object `number` of the stream: one space after
  // the previous object, the object's text, and "number offset " in the
  // header (offsets count from the first body byte). False without a
  // serializer or object, or when a buffer cannot grow; the body then keeps
  // what was written and the count stays.
  bool AddObject(CObjectSerializer* serializer, uint32_t number, const CWriterObject& object);
  uint32_t GetCount() const { return count_; }
  // Header size plus body size.
  uint64_t GetTotalSize() const;
  // Count 0 and both buffers emptied (their capacity stays).
  void Clear();
  // The stream's dictionary and data; false when either cannot be made.
  bool BuildObjectStream(CWriterObject* dictionary, DataSourceHandle* data) const;

  void Swap(CObjectStreamWriter& other) noexcept;

 private:
  uint32_t count_ = 0;
  ByteBufferHandle header_;
  ByteBufferHandle body_;
};
