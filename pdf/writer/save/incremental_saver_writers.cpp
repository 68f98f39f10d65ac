// CIncrementalSaver: the writer of each kind of changed object, the
// encryption hooks with the document's own security handler, and the
// re-encoding of changed streams.

#include <stdexcept>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/save/incremental_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "pdf/writer/save/update_serializer.h"
#include "pdf/writer/stream_encoding.h"
#include "pdf/writer/writer_limits.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// Guards conditions that need no text of their own; a failed one ends the update through the same
// runtime_error path as the named errors.
void Require(bool ok) {
  if (!ok) throw std::runtime_error("bad exception");
}

}  // namespace

// Without a handler the object comes back unchanged, so callers need no test of their own. With
// one, a missing hook and a hook that returns nothing both end in an exception: content of an
// encrypted document is never written in clear as a fallback. The number and generation must be
// those the object is written under, since PDF encryption can derive the key of each object from
// them.
CWriterObject CIncrementalSaver::EncryptObject(const CWriterObject& object, uint32_t number,
                                               uint32_t generation) const {
  if (!handler_) return object;
  const auto encrypt = GetSecurityHandlerCalls().encryptObject;
  CWriterObject encrypted = encrypt ? encrypt(handler_.get(), object, number, generation) : CWriterObject();
  if (!encrypted.HasObject()) throw std::runtime_error("encrypt object error");
  return encrypted;
}

// Follows the same rules for stream data: the source passes through without a handler, and a null
// result throws. The result can be longer than the input. With AES, for example, 100 bytes are
// padded to 112 and preceded by a 16-byte vector, 128 in all, so lengths have to be measured after
// this call.
DataSourceHandle CIncrementalSaver::EncryptStream(const DataSourceHandle& source, uint32_t number,
                                                  uint32_t generation) const {
  if (!handler_) return source;
  const auto encrypt = GetSecurityHandlerCalls().encryptBuffer;
  DataSourceHandle encrypted = encrypt ? encrypt(handler_.get(), source, number, generation) : nullptr;
  if (!encrypted) throw std::runtime_error("encrypt stream error");
  return encrypted;
}

// The position is taken after encryption and just before the write, so it is where the object
// itself begins. The entry is filled in only after the serializer succeeds; if anything throws,
// its offset stays as it was and no cross-reference entry can be built from a half-written object.
void CIncrementalSaver::WritePlainObject(int32_t number, IncrementalEntry& entry, SaveProgress&) {
  const uint32_t n = static_cast<uint32_t>(number);
  CWriterObject object = objects_.GetEntry(number).GetObject();
  if (!object.HasObject()) throw std::runtime_error("load object error");
  const uint32_t generation = GenerationOfObject(document_, n);
  if (!IsWrittenInClear(number)) object = EncryptObject(object, n, generation);
  const int64_t position = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  if (!serializer_->WriteIndirectObject(out_.get(), n, generation, object)) {
    throw std::runtime_error("format object error");
  }
  entry.generation = static_cast<int32_t>(generation);
  entry.offset = position;
}

// Handles streams whose Length stands directly in the dictionary. The data are read completely
// into memory because Length precedes them in the output and must be known before the first byte
// goes out. The stream in the document keeps its own dictionary and data.
void CIncrementalSaver::WriteStream(int32_t number, IncrementalEntry& entry, SaveProgress&) {
  const uint32_t n = static_cast<uint32_t>(number);
  // The dictionary is what gets written; Length is set on the copy only.
  CWriterObject copy = CopyStreamDictionary(objects_.GetEntry(number).GetObject());
  if (!copy.HasObject()) throw std::runtime_error("load object error");
  DataSourceHandle data = LoadStreamData(document_, n, true);
  if (!data) throw std::runtime_error("load stream error");
  const uint32_t generation = GenerationOfObject(document_, n);
  if (!IsWrittenInClear(number)) {
    copy = EncryptObject(copy, n, generation);
    data = EncryptStream(data, n, generation);
  }
  const int64_t position = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  // The declared Length only helps to choose the size argument; what counts is the number of bytes
  // read. A stream declaring 100 passes 132 here, and if encryption made 128 bytes of it, 128 is
  // what goes into Length below. The limit of INT32_MAX comes from the signed 32-bit integer
  // object that holds the value.
  const ByteBufferHandle bytes = ReadAllFromSource(data, static_cast<uint64_t>(DeclaredLength(copy)) + 32);
  if (!bytes) throw std::runtime_error("load stream error");
  const uint32_t size = CByteBuffer::GetSize(bytes);
  Require(size <= static_cast<uint32_t>(INT32_MAX));
  Require(copy.SetDictElement("Length", CWriterObject::NewInteger(static_cast<int32_t>(size))));
  uint64_t dataOffset = 0;
  uint64_t dataLength = 0;
  if (!serializer_->WriteStreamObject(out_.get(), n, generation, copy, bytes, &dataOffset, &dataLength)) {
    throw std::runtime_error("format buffer error");
  }
  // Length is already in the output at this point, so a different count of data bytes would leave
  // a dictionary that contradicts its stream.
  if (dataLength != size) throw std::runtime_error("stream length is not consistent");
  entry.dataOffset = static_cast<int64_t>(dataOffset);
  entry.dataLength = static_cast<int64_t>(dataLength);
  entry.generation = static_cast<int32_t>(generation);
  entry.offset = position;
}

// Streams the data straight from the source, without holding them in memory, because the length
// may follow later: the dictionary keeps its reference and the referenced object is written right
// after the stream. One call therefore completes two entries, the stream's own and that of its
// Length object.
void CIncrementalSaver::WriteIndirectLengthStream(int32_t number, IncrementalEntry& entry, SaveProgress&) {
  const uint32_t n = static_cast<uint32_t>(number);
  const CWriterObject stored = objects_.GetEntry(number).GetObject();
  if (!stored.HasObject()) throw std::runtime_error("load object error");
  DataSourceHandle data = LoadStreamData(document_, n, true);
  if (!data) throw std::runtime_error("load stream error");
  const CWriterObject lengthValue = stored.GetDictElement("Length");
  if (!lengthValue.IsReference()) throw std::runtime_error("length is not indirect object");
  const uint32_t generation = GenerationOfObject(document_, n);
  CWriterObject object = stored;
  if (!IsWrittenInClear(number)) {
    object = EncryptObject(object, n, generation);
    data = EncryptStream(data, n, generation);
  }
  const int64_t position = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  uint64_t dataOffset = 0;
  uint64_t dataLength = 0;
  if (!serializer_->WriteStreamObjectFromSource(out_.get(), n, generation, object, data, &dataOffset,
                                                &dataLength)) {
    throw std::runtime_error("format stream error");
  }
  entry.dataOffset = static_cast<int64_t>(dataOffset);
  entry.dataLength = static_cast<int64_t>(dataLength);
  entry.generation = static_cast<int32_t>(generation);
  entry.offset = position;

  const int32_t lengthNumber = static_cast<int32_t>(lengthValue.GetObjectNumber());
  // The Length object must already have an entry when its stream is written. Without one its new
  // offset could not be recorded, and readers would go on using the old length, so the update
  // stops.
  const auto found = entries_.find(lengthNumber);
  if (found == entries_.end()) throw std::runtime_error("bad exception");
  const uint32_t lengthGeneration = GenerationOfObject(document_, static_cast<uint32_t>(lengthNumber));
  const int64_t lengthPosition = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  Require(dataLength <= static_cast<uint64_t>(INT32_MAX));
  // The value is the count the serializer reported, not the one stored in the document. If 5000
  // bytes were written for a stream with Length 12 0 R, object 12 is written with 5000. It needs
  // no encryption, since PDF encrypts strings and streams but not numbers.
  const CWriterObject value = CWriterObject::NewInteger(static_cast<int32_t>(dataLength));
  Require(value.HasObject());
  if (!serializer_->WriteIndirectObject(out_.get(), static_cast<uint32_t>(lengthNumber), lengthGeneration, value)) {
    throw std::runtime_error("format object error");
  }
  found->second.generation = static_cast<int32_t>(lengthGeneration);
  found->second.offset = lengthPosition;
}

// Never calls EncryptObject: a reader needs this dictionary in clear to work out the key for
// everything else.
void CIncrementalSaver::WriteEncryptDictionary(int32_t number, IncrementalEntry& entry) {
  const uint32_t n = static_cast<uint32_t>(number);
  const CWriterObject object = objects_.GetEntry(number).GetObject();
  if (!object.HasObject()) throw std::runtime_error("load object error");
  const uint32_t generation = GenerationOfObject(document_, n);
  const int64_t position = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  if (!serializer_->WriteIndirectObject(out_.get(), n, generation, object)) {
    throw std::runtime_error("format object error");
  }
  entry.generation = static_cast<int32_t>(generation);
  entry.offset = position;
}

// Changes the document itself, unlike the writers above, so it has to run before the stream is
// written, and a later failure does not undo it. A null filter leaves the stream alone. All
// loading and encoding happens before the dictionary and data are replaced, because the encoder's
// input comes from that same stream.
void CIncrementalSaver::ReencodeStream(int32_t number, const StreamFilterHandle& filter) {
  if (!filter) return;
  const uint32_t n = static_cast<uint32_t>(number);
  const CWriterObject object = objects_.GetEntry(number).GetObject();
  if (!object.HasObject()) throw std::runtime_error("load object error");
  const CWriterObject lengthValue = object.GetDictElement("Length");
  const bool indirectLength = lengthValue.IsReference();
  // Cloned now because the reference has to be put back at the end, after the calls that change
  // the dictionary.
  const CWriterObject keptLength = indirectLength ? lengthValue.CloneDirect() : CWriterObject();

  const CEncodedStream encoded = filter->Encode(LoadStreamData(document_, n, true));
  Require(encoded.filterName.HasObject() && encoded.data != nullptr);
  const CWriterObject filters = CombineFilters(object.GetDictElement("Filter"), encoded.filterName);
  Require(filters.HasObject());
  CWriterObject parameters;
  if (encoded.decodeParams.HasObject()) {
    parameters = encoded.decodeParams.CloneDirect();
    Require(parameters.HasObject());
  }

  ByteBufferHandle bytes;
  CWriterObject newLength;
  if (!indirectLength) {
    bytes = ReadAllFromSource(encoded.data, static_cast<uint64_t>(DeclaredLength(object)) + 32);
    Require(bytes && CByteBuffer::GetSize(bytes) <= static_cast<uint32_t>(INT32_MAX));
    newLength = CWriterObject::NewInteger(static_cast<int32_t>(CByteBuffer::GetSize(bytes)));
  } else {
    // The length is counted on a second encoding, which leaves the first one unread for the bytes
    // themselves. This relies on the filter giving the same length for the same input, since the
    // count comes from one run and the data from the other.
    const CEncodedStream second = filter->Encode(LoadStreamData(document_, n, true));
    Require(second.data != nullptr);
    const int64_t count = GetSourceLength(second.data);
    Require(count >= 0 && count <= INT32_MAX);
    newLength = CWriterObject::NewInteger(static_cast<int32_t>(count));
    bytes = ReadAllFromSource(encoded.data, static_cast<uint64_t>(count));
    Require(bytes != nullptr);
  }
  Require(newLength.HasObject());
  UpdateStreamDictionary(object, filters, newLength, parameters);

  // The stream keeps its dictionary, now naming the new filter; the data
  // become the encoded bytes.
  CPdfiumObject* resolved = object.GetResolvedObject();
  CPdfiumStream* stream = resolved ? resolved->AsStream() : nullptr;
  Require(stream != nullptr);
  stream->SetData(CByteBuffer::GetData(bytes), CByteBuffer::GetSize(bytes), true);
  // Set last, so that the dictionary ends up with its reference whatever the data replacement did
  // to Length. WriteIndirectLengthStream refuses a stream whose Length is no longer a reference.
  if (indirectLength) Require(object.SetDictElement("Length", keptLength));
}

// An indirect Length that resolves to nothing is refused before the first change, so that failure
// leaves the dictionary untouched. The later errors can leave it partly updated.
void CIncrementalSaver::UpdateStreamDictionary(const CWriterObject& stream, const CWriterObject& filter,
                                               const CWriterObject& length, const CWriterObject& parameters) {
  const CWriterObject oldLength = stream.GetDictElement("Length");
  const bool wasReference = oldLength.IsReference();
  if (wasReference && !oldLength.GetDirectView().HasObject()) throw std::runtime_error("resolve 'Length' error");
  if (!stream.SetDictElement("Filter", filter)) throw std::runtime_error("update 'Filter' error");
  if (parameters.HasObject() && !stream.SetDictElement("DecodeParms", parameters)) {
    throw std::runtime_error("update 'DecodeParms' error");
  }
  // A direct value for an indirect Length goes into the referenced object, and the dictionary
  // keeps the reference. With Length 12 0 R and a new value of 340, object 12 becomes 340. The
  // object is replaced in the document the reference belongs to, or in this saver's document when
  // the reference names none.
  if (wasReference && !length.IsReference()) {
    CPdfiumDocument* owner = oldLength.GetReferenceDocument();
    ReplaceIndirectObject(owner ? owner : document_, oldLength.GetObjectNumber(), length);
    return;
  }
  if (!stream.SetDictElement("Length", length)) throw std::runtime_error("update 'Length' error");
}
