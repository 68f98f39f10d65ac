// CPdfSaver: the writer of each kind letter. Each loads what it needs,
// decides how the data are produced and whether the object is encrypted,
// writes through the output helpers and records the offset.

#include <stdexcept>

#include "pdf/writer/document_access.h"
#include "pdf/writer/object_stream_writer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/stream_encoding.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// The body capacity new object streams start with.
constexpr uint32_t kObjectStreamBodyCapacity = 8192;

// Decoded data that are damaged are taken as far as they decoded.
DataSourceHandle LoadOrFail(CPdfiumDocument* document, uint32_t number, bool raw) {
  bool damaged = false;
  DataSourceHandle data = LoadStreamData(document, number, raw, &damaged);
  if (!data) throw std::runtime_error("load stream error");
  return data;
}

CWriterObject LoadObjectOrFail(CPdfiumDocument* document, uint32_t number) {
  CWriterObject object = GetIndirectObject(document, number);
  if (!object.HasObject()) throw std::runtime_error("load object error");
  return object;
}

}  // namespace

// Returns the object itself unless it is the catalog of a save encrypted with V 5. In that case it
// returns a changed clone, so the document's own catalog stays as it was. R 6 gives ExtensionLevel
// 8; R 5 or a missing R gives 3.
CWriterObject CPdfSaver::CatalogToWrite(uint32_t number, const CWriterObject& object) const {
  if (!encryptor_ || number != catalogNumber_ || number == 0) return object;
  const CWriterObject encrypt = encryptor_->GetEncryptDictionary();
  const CPdfiumObject* version = encrypt.GetDictElement("V").GetResolvedObject();
  if (!version || !version->IsNumber() || version->GetInteger() != 5) return object;
  const CPdfiumObject* revision = encrypt.GetDictElement("R").GetResolvedObject();
  const int32_t level = revision && revision->IsNumber() && revision->GetInteger() >= 6 ? 8 : 3;

  // AES-256 files name the extension level readers recognise it by.
  CWriterObject copy = object.CloneDirect();
  const CWriterObject present = object.GetDictElement("Extensions");
  const CPdfiumObject* presentDict = present.GetResolvedObject();
  // An Extensions dictionary already present is cloned, through a reference if need be, so its
  // other entries are kept and the original is not touched. An ADBE entry in it is replaced.
  CWriterObject extensions = presentDict && presentDict->IsDictionary() ? present.GetDirectView().CloneDirect()
                                                                        : CWriterObject::NewDictionary();
  CWriterObject adobe = CWriterObject::NewDictionary();
  if (!copy.HasObject() || !extensions.HasObject() || !adobe.HasObject() ||
      !adobe.SetDictElement("BaseVersion", CWriterObject::NewName("1.7")) ||
      !adobe.SetDictElement("ExtensionLevel", CWriterObject::NewInteger(level)) ||
      !extensions.SetDictElement("ADBE", adobe) || !copy.SetDictElement("Extensions", extensions)) {
    throw std::runtime_error("bad exception");
  }
  return copy;
}

// Serves objects that go out as they are. The catalog passes through CatalogToWrite first, which
// returns any other object unchanged.
void CPdfSaver::WritePlainObject(uint32_t number, SaveEntry& entry, SaveProgress&) {
  CWriterObject object = GetIndirectObject(document_, number);
  // A number without an object is written as null, so the entry planned for it still gets an
  // offset. The stream writers throw in the same case.
  if (!object.HasObject()) object = CWriterObject::NewNull();
  object = CatalogToWrite(number, object);
  entry.link = WriteObject(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation), object,
                           !IsWrittenInClear(number));
  entry.kind = 'n';
}

// Copies the data still encoded, so the Filter entries of the dictionary remain valid. Also called
// by WriteReencodedStream when the decoded data turn out to be damaged.
void CPdfSaver::WriteStoredStream(uint32_t number, SaveEntry& entry, SaveProgress&) {
  const CWriterObject object = LoadObjectOrFail(document_, number);
  const DataSourceHandle data = LoadOrFail(document_, number, true);
  DataSourceHandle lengthSource;
  // A second source over the same data is handed over only above the limit. At exactly the limit,
  // or below, the handle stays empty.
  if (DeclaredLength(object) > static_cast<int64_t>(options_->inMemoryStreamLimit)) {
    lengthSource = LoadOrFail(document_, number, true);
  }
  entry.link = WriteStreamWithLength(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation), object,
                                     data, !IsWrittenInClear(number), lengthSource, nullptr, nullptr);
  entry.kind = 'n';
}

// Decodes the stream, encodes it with the option's filter and writes the result. The dictionary
// and the data are replaced together, since the Filter entry of one must describe the other.
void CPdfSaver::WriteReencodedStream(uint32_t number, SaveEntry& entry, SaveProgress& progress) {
  CWriterObject object = LoadObjectOrFail(document_, number);
  bool damaged = false;
  // Calls LoadStreamData itself and not LoadOrFail, which drops the damaged flag that is needed
  // here.
  DataSourceHandle data = LoadStreamData(document_, number, false, &damaged);
  if (!data) throw std::runtime_error("load stream error");
  // Damaged data would lose what follows the damage when encoded again:
  // the stream is written as stored.
  if (damaged) {
    // WriteStoredStream loads the raw data anew and records link and kind itself, so nothing is
    // left to do after it.
    WriteStoredStream(number, entry, progress);
    return;
  }
  if (options_->streamFilter) {
    EncodedStreamResult encoded = EncodeStream(object, data, options_->streamFilter, CWriterObject());
    if (encoded.stream.HasObject() && encoded.data) {
      object = encoded.stream;
      data = encoded.data;
    }
  }
  entry.link = WriteStreamWithLength(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation), object,
                                     data, !IsWrittenInClear(number), nullptr, nullptr, nullptr);
  entry.kind = 'n';
}

// Writes a stream whose final length is known only after its data have gone out. Its Length is
// therefore a reference, and the number it names is written right after the stream. For stream 12
// with Length object 40, object 12 goes out first, then 40 with the byte count.
void CPdfSaver::WriteLargeStream(uint32_t number, SaveEntry& entry, SaveProgress&) {
  CWriterObject object = LoadObjectOrFail(document_, number);
  DataSourceHandle data = LoadOrFail(document_, number, true);
  const int64_t lengthNumber = entry.lengthObjectNumber;
  // Rejects the unset value -1 and object 0 before the number is used as an index.
  if (lengthNumber < 1 || lengthNumber >= static_cast<int64_t>(entries_.size())) {
    throw std::runtime_error("bad exception");
  }
  // This refers into entries_, so the vector must not grow before the last use of lengthEntry
  // below.
  SaveEntry& lengthEntry = entries_[static_cast<size_t>(lengthNumber)];
  const CWriterObject reference = CWriterObject::NewReference(static_cast<uint32_t>(lengthNumber), nullptr,
                                                              static_cast<uint32_t>(lengthEntry.generation));
  if (!reference.HasObject()) throw std::runtime_error("bad exception");
  if (options_->streamFilter) {
    EncodedStreamResult encoded = EncodeStream(object, data, options_->streamFilter, reference);
    if (encoded.stream.HasObject() && encoded.data) {
      object = encoded.stream;
      data = encoded.data;
    }
  }
  const CWriterObject length = object.GetDictElement("Length");
  // Encoding may have put the reference in place already. If not, the dictionary is copied before
  // Length is changed, because without encoding it is still the document's own object.
  if (!length.IsReference() || length.GetObjectNumber() != static_cast<uint32_t>(lengthNumber)) {
    object = CopyStreamDictionary(object);
    if (!object.HasObject() || !object.SetDictElement("Length", reference)) throw std::runtime_error("bad exception");
  }
  uint64_t written = 0;
  entry.link = WriteStreamFromSource(number, static_cast<uint32_t>(entry.generation), object, data,
                                     !IsWrittenInClear(number), nullptr, &written);
  entry.kind = 'n';
  // The field now carries the byte count, which WriteLengthObject reads at once. The order
  // matters: the count does not exist before the stream is written.
  lengthEntry.lengthObjectNumber = static_cast<int64_t>(written);
  WriteLengthObject(static_cast<uint32_t>(lengthNumber), lengthEntry);
}

// Writes the length left in the entry as a plain integer. The kind stays 'l', which both
// cross-reference writers list in the same way as 'n'.
void CPdfSaver::WriteLengthObject(uint32_t number, SaveEntry& entry) {
  // A negative value means no length was measured. The upper bound is there because the integer
  // object is made from 32 bits, and the cast would otherwise change the value.
  if (entry.lengthObjectNumber < 0 || entry.lengthObjectNumber > INT32_MAX) throw std::runtime_error("bad exception");
  const CWriterObject value = CWriterObject::NewInteger(static_cast<int32_t>(entry.lengthObjectNumber));
  if (!value.HasObject()) throw std::runtime_error("bad exception");
  // Encryption applies to strings and stream data, so an integer comes out the same with it on.
  entry.link = WriteObject(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation), value, true);
}

// Builds a new object stream from the members PackObjectStreams chose and completes their entries
// on the way. It must run before the cross-reference section is written, which rejects members
// still marked 'r'.
void CPdfSaver::WriteObjectStream(uint32_t number, SaveEntry& entry, SaveProgress&) {
  // Members must name their stream by its number in the new file. If stream 50 becomes 9, its
  // third member gets link 9 and generation 2.
  const int64_t written = entry.newNumber >= 1 ? entry.newNumber : number;
  CObjectStreamWriter builder(kObjectStreamBodyCapacity);
  const auto found = objectStreams_.find(static_cast<int32_t>(number));
  if (found == objectStreams_.end()) throw std::runtime_error("bad exception");
  for (uint32_t member : found->second) {
    CWriterObject object = GetIndirectObject(document_, member);
    if (!object.HasObject()) object = CWriterObject::NewNull();
    const uint32_t index = AddObjectToObjectStream(builder, static_cast<int32_t>(member), object);
    SaveEntry& memberEntry = entries_[member];
    memberEntry.generation = static_cast<int32_t>(index);
    memberEntry.kind = 'o';
    memberEntry.link = written;
  }
  CWriterObject dictionary;
  DataSourceHandle data;
  if (!builder.BuildObjectStream(&dictionary, &data)) throw std::runtime_error("bad exception");
  if (options_->objectStreamFilter) {
    EncodedStreamResult encoded = EncodeStream(dictionary, data, options_->objectStreamFilter, CWriterObject());
    // If the filter returns no result, the stream goes out as built, without compression.
    if (encoded.stream.HasObject() && encoded.data) {
      dictionary = encoded.stream;
      data = encoded.data;
    }
  }
  // The stream is encrypted as a whole, members included. That is why classification keeps the
  // numbers in objectsWrittenInClear out of object streams.
  entry.link = WriteStreamWithLength(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation),
                                     dictionary, data, true, nullptr, nullptr, nullptr);
  entry.kind = 'n';
}

// Writes XMP metadata decoded, working on a copy of the dictionary so that the document keeps its
// own Filter entries. A missing object shows up as an empty copy and throws.
void CPdfSaver::WriteMetadataStream(uint32_t number, SaveEntry& entry, SaveProgress&) {
  const CWriterObject source = GetIndirectObject(document_, number);
  CWriterObject copy = CopyStreamDictionary(source);
  if (!copy.HasObject()) throw std::runtime_error("load object error");
  const DataSourceHandle data = LoadOrFail(document_, number, false);
  DataSourceHandle lengthSource;
  if (DeclaredLength(copy) > static_cast<int64_t>(options_->inMemoryStreamLimit)) {
    lengthSource = LoadOrFail(document_, number, false);
  }
  // The data are written decoded: the parameters of the removed filters go
  // with them.
  bool encrypt = false;
  copy.RemoveDictElement("DecodeParms");
  // Three cases: without encryption the text is written plain; with metadata encryption on, it is
  // encrypted like other streams; with it off, Filter becomes Crypt and the data are left
  // unencrypted.
  if (!encryptor_) {
    copy.RemoveDictElement("Filter");
  } else if (encryptor_->GetEncryptMetadata()) {
    copy.RemoveDictElement("Filter");
    encrypt = true;
  } else if (!copy.SetDictElement("Filter", CWriterObject::NewName("Crypt"))) {
    // The crypt filter without parameters is the identity: the XMP text
    // stays readable in an encrypted file.
    throw std::runtime_error("bad exception");
  }
  entry.link = WriteStreamWithLength(static_cast<int32_t>(number), static_cast<uint32_t>(entry.generation), copy,
                                     data, encrypt, lengthSource, nullptr, nullptr);
  entry.kind = 'n';
}

// Writes the dictionary readers need before they can decrypt anything, so it must not be encrypted
// itself. It goes straight to the serializer, and the new number and the remapped references are
// therefore applied here.
void CPdfSaver::WriteEncryptionDictionary(uint32_t number, SaveEntry& entry) {
  CWriterObject dictionary = encryptor_ ? encryptor_->GetEncryptDictionary() : CWriterObject();
  const CPdfiumObject* resolved = dictionary.GetResolvedObject();
  // A reference is refused because the dictionary itself has to form the body of this object.
  if (!dictionary.HasObject() || dictionary.IsReference() || !resolved ||
      (!resolved->IsDictionary() && !resolved->IsStream())) {
    throw std::runtime_error("encrypt dict error");
  }
  uint32_t written = number;
  if (entry.newNumber >= 1) {
    dictionary = RemapReferences(dictionary);
    written = static_cast<uint32_t>(entry.newNumber);
  }
  // Taken before the write, since the cross-reference section lists where the object begins.
  const int64_t start = TellOffset();
  if (!serializer_->WriteIndirectObject(sink_.get(), written, static_cast<uint32_t>(entry.generation), dictionary)) {
    throw std::runtime_error("format object error");
  }
  entry.link = start;
  entry.kind = 'n';
}
