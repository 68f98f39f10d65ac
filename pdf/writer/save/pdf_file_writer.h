#pragma once

// CPdfFileWriter: the sequential writer of a new PDF file. It appends the
// header, each indirect object as soon as the caller has finished it
// (encrypted when an encryptor is set), object streams, and the closing
// cross-reference stream or classic table with the startxref lines. Every
// object write returns the offset at which its "N G obj" line begins; the
// writer keeps no list of offsets.
//
// The text of objects is the serializer's; encryption is the encryptor's.
// Every failed step throws a writing-library error (writer_errors.h):
// "write data error" for a refused write, "encrypt object error" and
// "encrypt stream error" for an encryptor that gives nothing, "bad
// exception" and "bad allocation" for streams that cannot be prepared.
// Bytes already written stay written.
//
// Offsets are 64-bit and printed unsigned; since the file's cross-reference
// entries hold 32-bit offsets, an object or cross-reference section that
// would begin at 4 GiB or later fails with "write data error".

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/object_stream_writer.h"
#include "pdf/writer/save/combiner_xref_entry.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/writer_object.h"
#include "pdf/writer/writer_sink.h"

class CPdfFileWriter {
 public:
  // An empty writer; Reset configures it.
  CPdfFileWriter() = default;
  CPdfFileWriter(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
                 DocumentEncryptorHandle encryptor);

  // Replaces all three components (the encryptor may be empty).
  void Reset(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
             DocumentEncryptorHandle encryptor);
  // Releases the components; the writer is empty again.
  void Close();
  std::shared_ptr<IWriterSink> GetOutput() const { return output_; }
  std::shared_ptr<CObjectSerializer> GetSerializer() const { return serializer_; }
  DocumentEncryptorHandle GetEncryptor() const { return encryptor_; }

  // --- Raw output; each failure throws "write data error" ---
  // Formats into a buffer that grows to fit the text, then writes it.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PutChar(int byte);
  void Write(const void* data, uint32_t length);
  // The output position; "write data error" when the output cannot tell.
  uint64_t GetPosition();
  // Flushes the output and hands its result back unexamined.
  int32_t Flush();

  // --- Objects ---
  // "%PDF-major.minor" and the binary comment line.
  void WriteHeader(int major, int minor);
  uint64_t WriteIndirectObject(uint32_t number, uint32_t generation, CWriterObject& object);
  // A stream whose Length is a reference is written from the source in
  // chunks and followed by that Length object (never encrypted); its number
  // and offset go to the out values when given. Otherwise the data are read
  // whole and Length is set to their size in a copy of the stream. `stream`
  // and `source` are replaced by the forms actually written.
  uint64_t WriteStreamObject(uint32_t number, uint32_t generation, CWriterObject& stream,
                             DataSourceHandle& source, uint32_t* lengthNumber = nullptr,
                             uint64_t* lengthOffset = nullptr);
  // The collector's object stream, Flate-compressed when `compress` is set.
  uint64_t WriteObjectStream(uint32_t number, uint32_t generation, const CObjectStreamWriter& collector,
                             bool compress, uint32_t* lengthNumber = nullptr, uint64_t* lengthOffset = nullptr);
  // The object's text in place.
  void WriteDirectObject(const CWriterObject& object);
  // Serializer calls without encryption (for the Encrypt dictionary and
  // clear metadata).
  void WriteIndirectObjectRaw(uint32_t number, uint32_t generation, const CWriterObject& object);
  void WriteStreamObjectRaw(uint32_t number, uint32_t generation, const CWriterObject& stream,
                            const ByteBufferHandle& buffer, uint64_t* dataOffset = nullptr,
                            uint64_t* dataLength = nullptr);
  void WriteStreamObjectChunkedRaw(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                   const DataSourceHandle& source, uint64_t* dataOffset = nullptr,
                                   uint64_t* dataLength = nullptr);

  // --- End of file ---
  // The cross-reference stream (not encrypted), then startxref, its offset
  // and the end-of-file marker.
  void WriteXRefStreamAndEnd(uint32_t number, uint32_t generation, const CWriterObject& stream,
                             const ByteBufferHandle& buffer);
  // A classic table of one subsection from object 0 (20 bytes an entry),
  // the trailer, startxref and the end-of-file marker.
  void WriteXRefTable(const CWriterObject& trailer, const std::vector<CCombinerXRefEntry>& entries);

 private:
  // The position at which a new object or section begins; "write data
  // error" at 4 GiB or later.
  uint64_t StartOffset();

  std::shared_ptr<IWriterSink> output_;
  std::shared_ptr<CObjectSerializer> serializer_;
  DocumentEncryptorHandle encryptor_;
};
