#pragma once

// CObjectSerializer: writes PDF objects as text to a writer sink, the one
// authority on the bytes the writer produces: spacing, line breaks,
// number formats, string and name escapes, indirect objects and stream
// framing. It writes objects as they stand: callers encrypt and compress
// beforehand and set Length, Filter and DecodeParms themselves.
//
// It holds no state and may be shared. Nested values and the body of an
// indirect object go through the SerializeObject slot, so a derived
// serializer sees every nested value. Each operation answers false at the
// first sink call that fails or writes short, and at the first misfit (no
// sink, an empty handle, a stream writer given no dictionary or stream);
// bytes already handed to the sink stay there.
//
// Object and generation numbers are written unsigned. Offsets are 64-bit:
// a data offset that does not fit in the ten digits of a cross-reference
// entry (or that the sink cannot tell) fails the write.

#include <cstdint>
#include <memory>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class IWriterSink;

class CObjectSerializer {
 public:
  // Slots 1 and 2: the destructors.
  virtual ~CObjectSerializer();

  // Slot 3: the text of one object, without a reference being followed:
  // a reference (or a void handle with a number) as "N G R", booleans,
  // null, integers, reals, arrays "[ a b ]", names, strings, and
  // dictionaries "<< /K v >>" (a stream gives only its dictionary).
  virtual bool SerializeObject(IWriterSink* sink, const CWriterObject& object);
  // Slot 4: "N G obj", the dictionary of `object` (its own, no reference
  // followed), "stream", the bytes of `data` (none for an empty handle),
  // "endstream" and "endobj". `dataOffset` receives the position of the
  // first data byte and `dataLength` the number of data bytes (both may be
  // null).
  virtual bool WriteStreamObject(IWriterSink* sink, uint32_t number, uint32_t generation,
                                 const CWriterObject& object, const ByteBufferHandle& data,
                                 uint64_t* dataOffset = nullptr, uint64_t* dataLength = nullptr);
  // Slot 5: "N G obj", the object, "endobj".
  virtual bool WriteIndirectObject(IWriterSink* sink, uint32_t number, uint32_t generation,
                                   const CWriterObject& object);
  // Slot 6: WriteStreamObject with the data pulled from `source` in chunks
  // of up to 4096 bytes until it ends; an empty source or a read error
  // fails.
  virtual bool WriteStreamObjectFromSource(IWriterSink* sink, uint32_t number, uint32_t generation,
                                           const CWriterObject& object, const DataSourceHandle& source,
                                           uint64_t* dataOffset = nullptr, uint64_t* dataLength = nullptr);

  // "<< ", each entry in the dictionary's order as key, space, value,
  // space, then ">>": the dictionary of the resolved object (a stream's);
  // false for any other kind.
  bool WriteDictionary(IWriterSink* sink, const CWriterObject& object);

 private:
  bool WriteArray(IWriterSink* sink, const CWriterObject& object);
  // "N G obj" and the dictionary, "stream" and its line feed; the data
  // offset is taken after them.
  bool WriteStreamHead(IWriterSink* sink, uint32_t number, uint32_t generation, const CWriterObject& object,
                       uint64_t* dataOffset);
};

// A new serializer.
std::shared_ptr<CObjectSerializer> MakeObjectSerializer();
