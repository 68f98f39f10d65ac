// CPdfSaver: renumbering of references and the write helpers every written
// object goes through (renumber, encrypt, remember the offset, serialise).

#include <stdexcept>

#include "pdf/writer/object_stream_writer.h"
#include "pdf/writer/reachable_objects.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// Sets the Length entry of a stream dictionary; "bad exception" past
// INT32_MAX or when the entry is refused.
void SetStreamLength(const CWriterObject& stream, int64_t length) {
  if (length > INT32_MAX) throw std::runtime_error("bad exception");
  if (!stream.SetDictElement("Length", CWriterObject::NewInteger(static_cast<int32_t>(length)))) {
    throw std::runtime_error("bad exception");
  }
}

}  // namespace

// Needs newNumber filled in for the whole table first, since a reference may point forward. A
// reference gives one new reference, and an array, dictionary or stream gives a copy with its
// references mapped, leaving the document's object alone. If object 12 has newNumber 5, "12 0 R"
// becomes "5 0 R".
CWriterObject CPdfSaver::RemapReferences(const CWriterObject& handle) const {
  const auto remapReference = [this](const CWriterObject& reference) {
    const uint32_t number = reference.GetObjectNumber();
    // A target without a new number is not in the output under any number. Its reference is
    // pointed at object 0, generation 65535, the head of the free list, which readers take as
    // null.
    const bool orphan = number >= entryCount_ || number > static_cast<uint32_t>(INT32_MAX) ||
                        entries_[number].newNumber < 1;
    CWriterObject renumbered =
        orphan ? CWriterObject::NewReference(0, nullptr, 65535)
               : CWriterObject::NewReference(static_cast<uint32_t>(entries_[number].newNumber), nullptr,
                                             reference.GetGenerationNumber());
    if (!renumbered.HasObject()) throw std::runtime_error("bad exception");
    return renumbered;
  };
  if (handle.IsReference()) return remapReference(handle);
  const CPdfiumObject* resolved = handle.GetResolvedObject();
  // Values that cannot hold references come back as the same handle, not as a copy.
  if (!resolved || (!resolved->IsArray() && !resolved->IsDictionary() && !resolved->IsStream())) return handle;
  CWriterObject copy = MapReferences(handle, remapReference);
  if (!copy.HasObject()) throw std::runtime_error("bad exception");
  return copy;
}

// Decides the fate of a Length object held by reference: kept, it becomes a plain object to be
// written; otherwise it is dropped from the save. Setting 'n' here also makes the collecting loop
// skip it. A direct Length, number 0 or a number past the table changes nothing.
void CPdfSaver::UpdateLengthObjectEntry(const CWriterObject& stream, bool keep) {
  const CPdfiumObject* resolved = stream.GetResolvedObject();
  if (!resolved || !resolved->IsStream()) return;
  const CWriterObject length = stream.GetDictElement("Length");
  if (!length.IsReference()) return;
  const uint32_t number = length.GetObjectNumber();
  if (number < 1 || number >= entryCount_) return;
  SaveEntry& entry = entries_[number];
  if (keep) {
    entry.inUse = 1;
    entry.kind = 'n';
    entry.generation = 0;
  } else {
    entry.inUse = 0;
  }
}

// A newNumber below 1 means the object keeps its number, and `*toWrite` is then the handle passed
// in, with no remapping.
uint32_t CPdfSaver::RenumberedObject(int32_t number, const CWriterObject& object, CWriterObject* toWrite) const {
  const int32_t renumbered = entries_[static_cast<size_t>(number)].newNumber;
  if (renumbered < 1) {
    *toWrite = object;
    return static_cast<uint32_t>(number);
  }
  *toWrite = RemapReferences(object);
  return static_cast<uint32_t>(renumbered);
}

int64_t CPdfSaver::WriteObject(int32_t number, uint32_t generation, const CWriterObject& object, bool encrypt) {
  CWriterObject toWrite;
  const uint32_t written = RenumberedObject(number, object, &toWrite);
  // Encryption comes after renumbering because PDF ciphers with per-object keys derive them from
  // the number and generation found in the file; the old number would make the object unreadable.
  if (encrypt) toWrite = EncryptObject(toWrite, written, generation);
  const int64_t start = TellOffset();
  if (!serializer_->WriteIndirectObject(sink_.get(), written, generation, toWrite)) {
    throw std::runtime_error("format object error");
  }
  return start;
}

uint32_t CPdfSaver::AddObjectToObjectStream(CObjectStreamWriter& builder, int32_t number,
                                            const CWriterObject& object) {
  CWriterObject toWrite;
  const uint32_t written = RenumberedObject(number, object, &toWrite);
  // Read before adding, so it is the new member's position: with 3 members already there, the
  // index is 3. Nothing is encrypted here, because PDF encrypts an object stream as a whole.
  const uint32_t index = builder.GetCount();
  if (!builder.AddObject(serializer_.get(), written, toWrite)) throw std::runtime_error("bad exception");
  return index;
}

// Leaves the Length entry as the caller supplied it, apart from remapping and encryption. The
// caller learns the size through `dataLength` and can write a separate Length object afterwards.
int64_t CPdfSaver::WriteStreamFromSource(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                         const DataSourceHandle& source, bool encrypt, uint64_t* dataOffset,
                                         uint64_t* dataLength) {
  const int32_t renumbered = entries_[number].newNumber;
  CWriterObject toWrite = stream;
  DataSourceHandle data = source;
  uint32_t written = number;
  if (renumbered >= 1) {
    toWrite = RemapReferences(stream);
    written = static_cast<uint32_t>(renumbered);
  }
  if (encrypt) {
    toWrite = EncryptObject(toWrite, written, generation);
    data = EncryptStream(data, written, generation);
  }
  const int64_t start = TellOffset();
  if (!serializer_->WriteStreamObjectFromSource(sink_.get(), written, generation, toWrite, data, dataOffset,
                                                dataLength)) {
    throw std::runtime_error("format stream error");
  }
  return start;
}

int64_t CPdfSaver::WriteStreamWithLength(int32_t number, uint32_t generation, const CWriterObject& stream,
                                         const DataSourceHandle& source, bool encrypt,
                                         const DataSourceHandle& lengthSource, uint64_t* dataOffset,
                                         uint64_t* dataLength) {
  // The dictionary is what gets written; the document's object is never
  // changed, and the stored data need no copy.
  CWriterObject toWrite = CopyStreamDictionary(stream);
  if (!toWrite.HasObject()) throw std::runtime_error("bad exception");
  const int32_t renumbered = entries_[static_cast<size_t>(number)].newNumber;
  uint32_t written = static_cast<uint32_t>(number);
  if (renumbered >= 1) {
    toWrite = RemapReferences(toWrite);
    written = static_cast<uint32_t>(renumbered);
  }
  DataSourceHandle data = source;
  DataSourceHandle measured = lengthSource;
  if (encrypt) {
    toWrite = EncryptObject(toWrite, written, generation);
    data = EncryptStream(data, written, generation);
    // The measuring source must go through the same encryption as the data, since that can change
    // the size: with AES in CBC mode, 100 bytes become 112 with padding and 128 with the
    // initialisation vector.
    if (measured) measured = EncryptStream(measured, written, generation);
  }
  const int64_t start = TellOffset();
  uint64_t writtenLength = 0;
  int64_t length = 0;
  // Without a measuring source the data are read whole and the buffer gives the length. With one,
  // the size is known beforehand and the data can go out from their own source.
  if (!measured) {
    const int64_t declared = DeclaredLength(toWrite);
    ByteBufferHandle buffer = ReadAllFromSource(data, static_cast<uint64_t>(declared) + 32);
    if (!buffer) throw std::runtime_error("load stream error");
    length = CByteBuffer::GetSize(buffer);
    SetStreamLength(toWrite, length);
    if (!serializer_->WriteStreamObject(sink_.get(), written, generation, toWrite, buffer, dataOffset,
                                        &writtenLength)) {
      throw std::runtime_error("format buffer error");
    }
  } else {
    length = GetSourceLength(measured);
    // Length stands in the dictionary ahead of the data, so an unknown size has to stop the save
    // before this object is begun.
    if (length < 0) throw std::runtime_error("load stream error");
    SetStreamLength(toWrite, length);
    if (!serializer_->WriteStreamObjectFromSource(sink_.get(), written, generation, toWrite, data, dataOffset,
                                                  &writtenLength)) {
      throw std::runtime_error("format stream error");
    }
  }
  // Catches a source that delivers other than it measured: 500 announced and 480 written fails
  // here, after the bytes are out. `dataLength` is set only when both agree.
  if (writtenLength != static_cast<uint64_t>(length)) throw std::runtime_error("stream length is not consistent");
  if (dataLength) *dataLength = writtenLength;
  return start;
}
