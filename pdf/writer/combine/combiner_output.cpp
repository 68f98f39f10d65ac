// CCombinerOutput: header, objects, streams and the file end of a
// combined file.

#include "pdf/writer/combine/combiner_output.h"

#include <stdexcept>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/object_stream_writer.h"
#include "pdf/writer/writer_errors.h"
#include "pdf/writer/writer_sink.h"

namespace {

// The room a stream's data may take in memory: the stream and a Length
// integer both need a signed 32-bit count.
constexpr uint64_t kMaxStreamBytes = 0x7FFFFFFF;

}  // namespace

// The three handles are replaced together, so nothing of an earlier output stays in use.
// RequireOutput needs the sink and the serializer; an empty encryptor is allowed and means plain
// output.
void CCombinerOutput::Reset(std::shared_ptr<IWriterSink> sink, std::shared_ptr<CObjectSerializer> serializer,
                            DocumentEncryptorHandle encryptor) {
  sink_ = std::move(sink);
  serializer_ = std::move(serializer);
  encryptor_ = std::move(encryptor);
}

void CCombinerOutput::Close() {
  sink_.reset();
  serializer_.reset();
  encryptor_.reset();
}

// Before Reset, after Close, or with either handle empty, the writing methods throw here instead
// of using a null pointer.
void CCombinerOutput::RequireOutput() const {
  if (!HasOutput()) ThrowWriterError(writer_errors::kBadException);
}

void CCombinerOutput::WriteHeader(int major, int minor) {
  RequireOutput();
  const int written = sink_->Printf("%%PDF-%d.%d\n", major, minor);
  static const unsigned char kBinaryMark[] = {'%', 0xE2, 0xE3, 0xCF, 0xD3, '\n'};
  // A mark written only in part counts as a failure too. Its high bytes make tools that inspect
  // the start of a file treat it as binary.
  if (written <= 0 || sink_->Write(kBinaryMark, sizeof(kBinaryMark)) != sizeof(kBinaryMark)) {
    ThrowWriterError(writer_errors::kWriteDataError);
  }
}

uint64_t CCombinerOutput::GetPosition() {
  RequireOutput();
  const int64_t position = sink_->Tell();
  if (position < 0) ThrowWriterError(writer_errors::kWriteDataError);
  return static_cast<uint64_t>(position);
}

uint64_t CCombinerOutput::WriteIndirectObject(uint32_t number, const CWriterObject& object) {
  RequireOutput();
  // The encryptor and the serializer get the same number and generation 0. They must agree,
  // because PDF encryption can derive an object's key from that pair.
  if (!encryptor_) return WriteIndirectObjectRaw(number, object);
  const CWriterObject encrypted = encryptor_->EncryptObject(object, number, 0);
  if (!encrypted.HasObject()) ThrowWriterError(writer_errors::kEncryptObjectError);
  return WriteIndirectObjectRaw(number, encrypted);
}

uint64_t CCombinerOutput::WriteIndirectObjectRaw(uint32_t number, const CWriterObject& object) {
  // The position is taken before the serializer writes, so the answer is where the object starts.
  // GetPosition also makes the output check for this method.
  const uint64_t offset = GetPosition();
  if (!serializer_->WriteIndirectObject(sink_.get(), number, 0, object)) ThrowWriterError(writer_errors::kWriteDataError);
  return offset;
}

uint64_t CCombinerOutput::WriteStreamObject(uint32_t number, const CWriterObject& dictionary,
                                            const DataSourceHandle& data, bool encrypt, uint32_t lengthNumber,
                                            uint64_t* lengthOffset) {
  RequireOutput();
  DataSourceHandle body = data;
  const bool encrypted = encrypt && encryptor_;
  // Encryption can change the size of the data, so it comes before WriteStreamBuffer measures the
  // bytes for Length.
  if (encrypted && body) {
    body = encryptor_->EncryptStream(body, number, 0);
    if (!body) ThrowWriterError(writer_errors::kEncryptStreamError);
  }
  // An empty data handle gives a stream of zero bytes, not an error. A null buffer therefore means
  // a failed read when there was a body and a failed allocation when there was none.
  ByteBufferHandle bytes = body ? ReadAllFromSource(body, 4096) : CByteBuffer::Create(0);
  if (!bytes) ThrowWriterError(body ? writer_errors::kOpenStreamFailed : writer_errors::kBadAllocation);
  return WriteStreamBuffer(number, dictionary, bytes, encrypted, lengthNumber, lengthOffset);
}

uint64_t CCombinerOutput::WriteStreamBuffer(uint32_t number, const CWriterObject& dictionary,
                                            const ByteBufferHandle& bytes, bool encryptDictionary,
                                            uint32_t lengthNumber, uint64_t* lengthOffset) {
  RequireOutput();
  CWriterObject head = dictionary;
  const uint64_t length = CByteBuffer::GetSize(bytes);
  // This guards the casts to int32_t below: 2147483647 bytes pass and one more throws, before the
  // sink has received anything.
  if (length > kMaxStreamBytes) ThrowWriterError(writer_errors::kBadException);
  const CWriterObject lengthValue = lengthNumber > 0 ? CWriterObject::NewReference(lengthNumber, nullptr)
                                                     : CWriterObject::NewInteger(static_cast<int32_t>(length));
  // Length is set before EncryptObject, whose result replaces `head` and is what gets written.
  if (!head.SetDictElement("Length", lengthValue)) ThrowWriterError(writer_errors::kBadException);
  if (encryptDictionary && encryptor_) {
    head = encryptor_->EncryptObject(head, number, 0);
    if (!head.HasObject()) ThrowWriterError(writer_errors::kEncryptObjectError);
  }
  const uint64_t offset = GetPosition();
  if (!serializer_->WriteStreamObject(sink_.get(), number, 0, head, bytes)) {
    ThrowWriterError(writer_errors::kWriteDataError);
  }
  // For 500 bytes and lengthNumber 12 the dictionary says 12 0 R and object 12 holds 500. It goes
  // out raw because PDF encryption covers strings and streams, not integers.
  if (lengthNumber > 0) {
    const uint64_t at = WriteIndirectObjectRaw(lengthNumber, CWriterObject::NewInteger(static_cast<int32_t>(length)));
    if (lengthOffset) *lengthOffset = at;
  }
  return offset;
}

uint64_t CCombinerOutput::WriteObjectStream(uint32_t number, const CObjectStreamWriter& collector) {
  RequireOutput();
  CWriterObject dictionary;
  DataSourceHandle data;
  if (!collector.BuildObjectStream(&dictionary, &data)) ThrowWriterError(writer_errors::kBadException);
  ByteBufferHandle compressed;
  // Compression precedes encryption, and Filter names only the compression: a reader decrypts
  // first and then inflates.
  if (!DeflateSourceToBuffer(compressed, data, -1) || !compressed) ThrowWriterError(writer_errors::kBadException);
  if (!dictionary.SetDictElement("Filter", CWriterObject::NewName("FlateDecode"))) {
    ThrowWriterError(writer_errors::kBadException);
  }
  // Only WriteStreamObject encrypts the data itself; WriteStreamBuffer would encrypt the
  // dictionary at most.
  if (encryptor_) {
    return WriteStreamObject(number, dictionary, MakeBufferSourceChecked(compressed), true, 0, nullptr);
  }
  return WriteStreamBuffer(number, dictionary, compressed, false, 0, nullptr);
}

void CCombinerOutput::WriteXRefStreamAndEnd(uint32_t number, const CWriterObject& dictionary,
                                            const ByteBufferHandle& data) {
  RequireOutput();
  // The stream stays plain because a reader needs it to find the encryption settings. The offset
  // answered here becomes the startxref number, so an object starting at byte 1234 gives 1234.
  const uint64_t offset = WriteStreamBuffer(number, dictionary, data, false, 0, nullptr);
  if (sink_->Printf("startxref\n%llu\n%%%%EOF\n", static_cast<unsigned long long>(offset)) <= 0) {
    ThrowWriterError(writer_errors::kWriteDataError);
  }
}

// Unlike the writing methods this answers false without a sink instead of throwing; a sink result
// of 0 means success.
bool CCombinerOutput::Flush() { return sink_ && sink_->Flush() == 0; }
