#pragma once

// CCombinerOutput: the combiner's sequential writing of one file: the
// header, indirect objects, streams with their data as given (followed by
// their Length object when it is indirect), Flate-compressed object
// streams and the closing cross-reference stream with startxref and the
// end marker. It holds the sink, the serializer and the optional
// encryptor of one output.
//
// Every operation answers the offset of what it wrote and throws a
// writing-library error when the output refuses data ("write data
// error") or an encryption fails ("encrypt object error", "encrypt stream
// error"). Offsets are 64-bit.

#include <cstdint>
#include <memory>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/writer_object.h"

class CObjectSerializer;
class CObjectStreamWriter;
class IWriterSink;

class CCombinerOutput {
 public:
  void Reset(std::shared_ptr<IWriterSink> sink, std::shared_ptr<CObjectSerializer> serializer,
             DocumentEncryptorHandle encryptor);
  // Drops the three handles.
  void Close();
  bool HasOutput() const { return sink_ && serializer_; }
  const DocumentEncryptorHandle& GetEncryptor() const { return encryptor_; }
  CObjectSerializer* GetSerializer() const { return serializer_.get(); }

  // "%PDF-major.minor", then a comment line of four bytes above 127.
  void WriteHeader(int major, int minor);
  // The sink's position; "write data error" when it cannot tell.
  uint64_t GetPosition();
  // The object under (number, 0), encrypted when there is an encryptor.
  uint64_t WriteIndirectObject(uint32_t number, const CWriterObject& object);
  // The same, never encrypted.
  uint64_t WriteIndirectObjectRaw(uint32_t number, const CWriterObject& object);
  // The stream dictionary `dictionary` (changed: its Length is set) with
  // everything `data` yields, encrypted when `encrypt` is set and there is
  // an encryptor. With `lengthNumber` above 0, Length is a reference to
  // that number and the length object follows the stream; its offset goes
  // to `lengthOffset`. Otherwise Length is the data length itself.
  uint64_t WriteStreamObject(uint32_t number, const CWriterObject& dictionary, const DataSourceHandle& data,
                             bool encrypt, uint32_t lengthNumber, uint64_t* lengthOffset);
  // The same with the data in a buffer, never encrypted; the dictionary
  // is encrypted when `encryptDictionary` is set and there is an encryptor.
  uint64_t WriteStreamBuffer(uint32_t number, const CWriterObject& dictionary, const ByteBufferHandle& bytes,
                             bool encryptDictionary, uint32_t lengthNumber, uint64_t* lengthOffset);
  // The collector's objects as one Flate-compressed object stream.
  uint64_t WriteObjectStream(uint32_t number, const CObjectStreamWriter& collector);
  // The cross-reference stream (never encrypted), "startxref", its offset
  // and "%%EOF".
  void WriteXRefStreamAndEnd(uint32_t number, const CWriterObject& dictionary, const ByteBufferHandle& data);
  // The sink's flush; its answer.
  bool Flush();

 private:
  void RequireOutput() const;

  std::shared_ptr<IWriterSink> sink_;
  std::shared_ptr<CObjectSerializer> serializer_;
  DocumentEncryptorHandle encryptor_;
};
