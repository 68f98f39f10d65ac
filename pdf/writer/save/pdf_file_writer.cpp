/*
 * Writes a PDF front to back into a sink: the header, then objects and streams, then a
 * cross-reference table or stream with the closing startxref. The serializer formats the objects,
 * and the methods that return an offset give the caller what it needs to build the
 * cross-reference. An optional encryptor is applied by WriteIndirectObject and WriteStreamObject,
 * and so to object streams too; the Raw methods and the cross-reference writers bypass it. Apart
 * from Flush, which returns the sink's result, failed writes are raised as writer errors.
 */
#include "pdf/writer/save/pdf_file_writer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/checked_operations.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/writer_errors.h"
#include "pdf/writer/writer_limits.h"

namespace {

// Chunked stream writes pull this much at a time; the known-length path
// starts its buffer with it.
constexpr uint64_t kStreamChunkSize = 4096;

void Require(bool ok, const char* text) {
  if (!ok) ThrowWriterError(text);
}

}  // namespace

CPdfFileWriter::CPdfFileWriter(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
                               DocumentEncryptorHandle encryptor)
    : output_(std::move(output)), serializer_(std::move(serializer)), encryptor_(std::move(encryptor)) {}

void CPdfFileWriter::Reset(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
                           DocumentEncryptorHandle encryptor) {
  output_ = std::move(output);
  serializer_ = std::move(serializer);
  encryptor_ = std::move(encryptor);
}

// Releases the three shared objects without flushing, so Flush has to come first where it matters.
// The writing methods use the sink unchecked; after this, Reset must supply a new one before any
// of them is called.
void CPdfFileWriter::Close() {
  output_.reset();
  serializer_.reset();
  encryptor_.reset();
}

// Formats twice, first to measure and then into a buffer of that size, so the text has no fixed
// limit. For version 1.7 the header line measures 9 characters: the buffer gets 10 for the
// terminating null, and 9 are written. Both argument lists are ended before a check can throw.
void CPdfFileWriter::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // The measuring pass uses up its argument list, so it works on a copy and leaves the original
  // for the second pass.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  int written = -1;
  if (needed >= 0) {
    text.resize(static_cast<size_t>(needed) + 1);
    written = std::vsnprintf(text.data(), text.size(), format, args);
  }
  va_end(args);
  Require(written == needed && needed >= 0, writer_errors::kWriteDataError);
  if (needed > 0) Write(text.data(), static_cast<uint32_t>(needed));
}

void CPdfFileWriter::PutChar(int byte) { Require(output_->PutChar(byte) == 1, writer_errors::kWriteDataError); }

// A short write counts as a failure; the rest is not retried.
void CPdfFileWriter::Write(const void* data, uint32_t length) {
  Require(output_->Write(data, length) == length, writer_errors::kWriteDataError);
}

uint64_t CPdfFileWriter::GetPosition() {
  const int64_t position = output_->Tell();
  Require(position >= 0, writer_errors::kWriteDataError);
  return static_cast<uint64_t>(position);
}

int32_t CPdfFileWriter::Flush() { return output_->Flush(); }

// Gives the offset at which the next object begins, refusing one beyond the limit before any of
// its bytes are written. It has to be called directly before the write, as anything written in
// between would make the offset wrong.
uint64_t CPdfFileWriter::StartOffset() {
  const uint64_t position = GetPosition();
  Require(position <= writer_limits::kMaxSequentialOffset, writer_errors::kWriteDataError);
  return position;
}

void CPdfFileWriter::WriteHeader(int major, int minor) {
  Printf("%%PDF-%d.%d\n", major, minor);
  // A comment containing bytes above 127 right after the version line lets transfer tools
  // recognize the file as binary, as PDF recommends.
  static constexpr uint8_t kBinaryComment[] = {0x25, 0xCE, 0xBC, 0xE1, 0xBF, 0xA6, 0x0A, 0x0A};
  Write(kBinaryComment, sizeof kBinaryComment);
}

// With an encryptor the caller's object is replaced by the encrypted one, so passing the same
// handle again would encrypt it twice.
uint64_t CPdfFileWriter::WriteIndirectObject(uint32_t number, uint32_t generation, CWriterObject& object) {
  if (encryptor_) {
    CWriterObject encrypted = encryptor_->EncryptObject(object, number, generation);
    Require(encrypted.HasObject(), writer_errors::kEncryptObjectError);
    object = std::move(encrypted);
  }
  const uint64_t offset = StartOffset();
  Require(serializer_->WriteIndirectObject(output_.get(), number, generation, object),
          writer_errors::kWriteDataError);
  return offset;
}

// Both stream and source are replaced by their encrypted forms when there is an encryptor. This
// comes before any length is determined, because encryption can change the byte count. The two
// Length outputs are set only when Length is a reference; otherwise they keep the caller's values,
// which should therefore be initialized to something recognizable.
uint64_t CPdfFileWriter::WriteStreamObject(uint32_t number, uint32_t generation, CWriterObject& stream,
                                           DataSourceHandle& source, uint32_t* lengthNumber,
                                           uint64_t* lengthOffset) {
  if (encryptor_) {
    CWriterObject encrypted = encryptor_->EncryptObject(stream, number, generation);
    Require(encrypted.HasObject(), writer_errors::kEncryptObjectError);
    stream = std::move(encrypted);
    DataSourceHandle encryptedSource = encryptor_->EncryptStream(source, number, generation);
    Require(encryptedSource != nullptr, writer_errors::kEncryptStreamError);
    source = std::move(encryptedSource);
  }
  const uint64_t offset = StartOffset();
  const CWriterObject length = stream.GetDictElement("Length");
  if (length.IsReference()) {
    // The data pass through in chunks; their count becomes the Length
    // object written right after the stream.
    const uint32_t target = length.GetObjectNumber();
    if (lengthNumber) *lengthNumber = target;
    uint64_t written = 0;
    Require(serializer_->WriteStreamObjectFromSource(output_.get(), number, generation, stream, source, nullptr,
                                                     &written),
            writer_errors::kWriteDataError);
    const uint64_t position = StartOffset();
    if (lengthOffset) *lengthOffset = position;
    const CWriterObject count = MakeIntegerChecked(written);
    // The Length object gets generation 0 and is written unencrypted, as numbers are in PDF. A
    // stream with Length 9 0 R and 5000 bytes written is followed by object 9 holding 5000.
    Require(serializer_->WriteIndirectObject(output_.get(), target, 0, count), writer_errors::kWriteDataError);
    return offset;
  }
  if (!encryptor_) {
    // Length is set in a copy, so the caller's stream stays as it was.
    CWriterObject copy = stream.CloneDirect();
    Require(copy.HasObject(), writer_errors::kBadAllocation);
    stream = std::move(copy);
  }
  // A direct Length comes before the data, so the whole source is read into memory to learn its
  // size. The check after the write makes sure that exactly this many bytes followed.
  const ByteBufferHandle data = ReadSourceChecked(source, kStreamChunkSize);
  const uint32_t size = CByteBuffer::GetSize(data);
  Require(stream.SetDictElement("Length", MakeIntegerChecked(size)), writer_errors::kBadException);
  uint64_t written = 0;
  Require(serializer_->WriteStreamObject(output_.get(), number, generation, stream, data, nullptr, &written),
          writer_errors::kWriteDataError);
  Require(written == size, writer_errors::kBadException);
  return offset;
}

// An empty collector is refused. Compression comes before the encryption in WriteStreamObject,
// since readers decrypt first and then apply Filter. It also sets a direct Length, so a compressed
// object stream takes the direct path there and leaves both Length outputs unset.
uint64_t CPdfFileWriter::WriteObjectStream(uint32_t number, uint32_t generation,
                                           const CObjectStreamWriter& collector, bool compress,
                                           uint32_t* lengthNumber, uint64_t* lengthOffset) {
  CWriterObject dictionary;
  DataSourceHandle data;
  Require(collector.GetCount() > 0 && collector.BuildObjectStream(&dictionary, &data) && dictionary.HasObject(),
          writer_errors::kBadException);
  if (compress) {
    ByteBufferHandle packed;
    Require(DeflateSourceToBuffer(packed, data, -1) && packed, writer_errors::kBadException);
    Require(dictionary.SetDictElement("Filter", CWriterObject::NewName("FlateDecode")),
            writer_errors::kBadException);
    Require(dictionary.SetDictElement("Length", MakeIntegerChecked(CByteBuffer::GetSize(packed))),
            writer_errors::kBadException);
    data = MakeBufferSource(packed);
    Require(data != nullptr, writer_errors::kBadException);
  }
  return WriteStreamObject(number, generation, dictionary, data, lengthNumber, lengthOffset);
}

void CPdfFileWriter::WriteDirectObject(const CWriterObject& object) {
  Require(serializer_->SerializeObject(output_.get(), object), writer_errors::kWriteDataError);
}

void CPdfFileWriter::WriteIndirectObjectRaw(uint32_t number, uint32_t generation, const CWriterObject& object) {
  // Called only for its limit check; the offset is dropped, so a caller that needs it must ask for
  // the position beforehand.
  StartOffset();
  Require(serializer_->WriteIndirectObject(output_.get(), number, generation, object),
          writer_errors::kWriteDataError);
}

void CPdfFileWriter::WriteStreamObjectRaw(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                          const ByteBufferHandle& buffer, uint64_t* dataOffset,
                                          uint64_t* dataLength) {
  StartOffset();
  Require(serializer_->WriteStreamObject(output_.get(), number, generation, stream, buffer, dataOffset, dataLength),
          writer_errors::kWriteDataError);
}

void CPdfFileWriter::WriteStreamObjectChunkedRaw(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                                 const DataSourceHandle& source, uint64_t* dataOffset,
                                                 uint64_t* dataLength) {
  StartOffset();
  Require(serializer_->WriteStreamObjectFromSource(output_.get(), number, generation, stream, source, dataOffset,
                                                   dataLength),
          writer_errors::kWriteDataError);
}

// The startxref value is the offset of this stream object, so it is taken before writing. The
// stream is not encrypted, because readers need it before they can find the encryption dictionary.
void CPdfFileWriter::WriteXRefStreamAndEnd(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                           const ByteBufferHandle& buffer) {
  const uint64_t position = StartOffset();
  Require(serializer_->WriteStreamObject(output_.get(), number, generation, stream, buffer),
          writer_errors::kWriteDataError);
  Printf("startxref\n%" PRIu64 "\n%%%%EOF\n", position);
}

// Writes one section starting at object 0, so the position in the vector is the object number:
// entries must be in order, without gaps, beginning with object 0.
void CPdfFileWriter::WriteXRefTable(const CWriterObject& trailer, const std::vector<CCombinerXRefEntry>& entries) {
  const uint64_t position = StartOffset();
  Printf("%s\n%d %zu\n", "xref", 0, entries.size());
  for (const CCombinerXRefEntry& entry : entries) {
    // Each entry must be exactly 20 bytes, as readers may jump to one by multiplication: 10
    // digits, a space, 5 digits, a space, the type and a two-byte line end. Offset 1234 with
    // generation 0 starts as 0000001234 00000.
    Printf("%010" PRIu32 " %05u %c\r\n", entry.offset, static_cast<unsigned>(entry.generation),
           CombinerXRefTypeChar(entry.type));
  }
  Printf("%s\n", "trailer");
  WriteDirectObject(trailer);
  // Points back to the word xref, not to the trailer, which is why the position was taken first.
  Printf("\n%s\n%" PRIu64 "\n%%%%EOF\n", "startxref", position);
}
