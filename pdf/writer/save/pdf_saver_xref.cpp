// CPdfSaver: the trailer, the classic cross-reference table and the
// cross-reference stream that end a full save.

#include <cinttypes>
#include <stdexcept>
#include <string>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/save/xref_stream_record.h"

namespace {

// The largest value the four bytes of a cross-reference stream record hold.
constexpr int64_t kMaxStreamField = UINT32_MAX;
// Columns of a W [1 4 2] record.
constexpr uint32_t kRecordSize = 7;

void Require(bool ok) {
  if (!ok) throw std::runtime_error("bad exception");
}

// The const applies to the handle and not to the dictionary behind it, which does lose the keys.
void RemoveKeys(const CWriterObject& trailer, std::initializer_list<const char*> keys) {
  for (const char* key : keys) trailer.RemoveDictElement(key);
}

}  // namespace

// Starts from a clone of the source's trailer, so entries such as Info carry over and later edits
// do not reach the document. Root is replaced if it does not refer to the catalog the document
// uses now.
CWriterObject CPdfSaver::BuildTrailer() {
  const CWriterObject parsed = GetTrailerDict(document_);
  // A document not read from a file gets a direct dictionary of its own;
  // nothing is added to its object list.
  CWriterObject trailer = parsed.HasObject() ? parsed.CloneDirect() : CWriterObject::NewDictionary();
  if (!trailer.HasObject()) throw std::runtime_error("failed to get trailer");
  const uint32_t catalog = GetRootDict(document_).GetObjectNumber();
  const CWriterObject root = trailer.GetDictElement("Root");
  if (!root.IsReference() || root.GetObjectNumber() != catalog) {
    Require(trailer.SetDictElement("Root", CWriterObject::NewReference(catalog, document_)));
  }
  return trailer;
}

// Adds the entries that depend on this save. Callers run it after setting or removing their own
// keys, because the remapping must see the finished references.
CWriterObject CPdfSaver::CompleteTrailer(CWriterObject trailer, const CPdfSaveOptions& options) {
  if (encryptor_) {
    // The ID must be the encryptor's own, since in older encryption schemes the file key is
    // derived from it.
    Require(trailer.SetDictElement("ID", encryptor_->GetFileId()));
    Require(trailer.SetDictElement(
        "Encrypt", CWriterObject::NewReference(encryptObjectNumber_, nullptr,
                                               static_cast<uint32_t>(entries_[encryptObjectNumber_].generation))));
  }
  if (options.renumber) {
    // Encrypt was set with the old object number, so the remapping has to follow it. Size is one
    // more than the highest number: objects 1 to 10 leave nextObjectNumber_ at 11.
    trailer = RemapReferences(trailer);
    Require(trailer.SetDictElement("Size", CWriterObject::NewInteger(static_cast<int32_t>(nextObjectNumber_))));
  } else {
    Require(trailer.SetDictElement("Size", CWriterObject::NewInteger(static_cast<int32_t>(entryCount_))));
  }
  return trailer;
}

// Readers find an entry by its position, so lines must be 20 bytes long: 10 digits, a space, 5
// digits, a space, the letter and the line end. Offset 1234 with generation 0 gives "0000001234
// 00000 n". Kind 'o' is refused, as a table cannot list it.
void CPdfSaver::WriteTableEntryLine(const SaveEntry& entry) {
  if (entry.kind != 'n' && entry.kind != 'l') throw std::runtime_error("untreated state");
  Require(WriteText(sink_.get(), "%010" PRId64 " %05d n\r\n", entry.link, entry.generation));
}

// Writes one section that starts at object 0. Without renumbering every entry gets a line, free
// ones included; with it, a single free line for object 0 precedes the objects in use.
void CPdfSaver::WriteCrossReferenceTable(const CPdfSaveOptions& options) {
  const int64_t start = TellOffset();
  if (!options.renumber) {
    Require(WriteText(sink_.get(), "xref\n%d %u\n", 0, entryCount_));
    for (const SaveEntry& entry : entries_) {
      if (entry.kind == 'f') {
        Require(WriteText(sink_.get(), "%010" PRId64 " %05d f\r\n", entry.link, entry.generation));
      } else {
        WriteTableEntryLine(entry);
      }
    }
  } else {
    Require(WriteText(sink_.get(), "xref\n%d %u\n", 0, nextObjectNumber_));
    Require(WriteText(sink_.get(), "%010d %05d f\r\n", 0, 65535));
    int32_t expected = 1;
    for (const SaveEntry& entry : entries_) {
      if (!entry.inUse) continue;
      // A line's position is its object number, so one gap would make the following lines describe
      // the wrong objects.
      if (entry.newNumber != expected) throw std::runtime_error("number is not continuous");
      ++expected;
      WriteTableEntryLine(entry);
    }
  }
  Require(WriteText(sink_.get(), "trailer\n"));
  CWriterObject trailer = BuildTrailer();
  // The source's trailer may come from a cross-reference stream, whose stream keys do not belong
  // here. Prev and XRefStm would point to sections of the source file. Encrypt returns in
  // CompleteTrailer if this save encrypts.
  RemoveKeys(trailer, {"XRefStm", "Filter", "Length", "DecodeParms", "Prev", "Encrypt", "Type", "Index", "W"});
  trailer = CompleteTrailer(trailer, options);
  if (!serializer_->SerializeObject(sink_.get(), trailer)) throw std::runtime_error("format object error");
  Require(WriteText(sink_.get(), "\nstartxref\n%" PRId64 "\n%%%%EOF\n", start));
  Require(sink_->Flush() == 0);
}

// Type 1 records hold an offset and a generation, type 2 records an object stream number and an
// index. An 'o' entry with link 9 and generation 2 becomes 2, 9, 2.
void CPdfSaver::AppendStreamEntry(const SaveEntry& entry, const ByteBufferHandle& buffer) {
  uint8_t type = 0;
  switch (entry.kind) {
    case 'l': case 'n': case 'x': type = 1; break;
    case 'o': type = 2; break;
    default: throw std::runtime_error("untreated state");
  }
  // Also catches an entry whose link is still -1, which would otherwise be cast to a very large
  // offset.
  if (entry.link < 0 || entry.link > kMaxStreamField) throw std::runtime_error("offset out of range");
  Require(AppendXRefStreamRecord(buffer, type, static_cast<uint32_t>(entry.link),
                                 static_cast<uint32_t>(entry.generation) & 0xFFFF));
}

// Writes the section as a stream whose dictionary serves as the trailer. The other objects must be
// written first, since their entries need final offsets and kinds.
void CPdfSaver::WriteCrossReferenceStream(const CPdfSaveOptions& options) {
  const int64_t start = TellOffset();
  if (start > kMaxStreamField) throw std::runtime_error("offset out of range");
  SaveEntry& self = entries_[xrefStreamNumber_];
  // The stream lists itself, so its own offset has to be in place before the records are built.
  self.link = start;

  // Checks the kinds before any record is made, so that the error can name the object number.
  for (size_t n = 0; n < entries_.size(); ++n) {
    const SaveEntry& entry = entries_[n];
    if (!entry.inUse) continue;
    if (entry.kind != 'l' && entry.kind != 'n' && entry.kind != 'o' && entry.kind != 'x') {
      throw std::runtime_error("untreated state.\nobj num: " + std::to_string(n) + "\ttype: " +
                               std::string(1, static_cast<char>(entry.kind)) + "\n");
    }
  }

  const uint64_t records = options.renumber ? nextObjectNumber_ : entryCount_;
  // With 7 bytes a record the limit is 306783378 records. The product is formed in 64 bits and
  // cannot wrap before the test.
  if (records * kRecordSize > INT32_MAX) throw std::runtime_error("bad exception");
  ByteBufferHandle buffer;
  Require(CByteBuffer::Reset(buffer, static_cast<uint32_t>(records * kRecordSize)));
  if (!options.renumber) {
    for (const SaveEntry& entry : entries_) {
      if (!entry.inUse) {
        Require(AppendXRefStreamRecord(buffer, 0, static_cast<uint32_t>(entry.link),
                                       static_cast<uint32_t>(entry.generation) & 0xFFFF));
      } else {
        AppendStreamEntry(entry, buffer);
      }
    }
  } else {
    Require(AppendXRefStreamRecord(buffer, 0, 0, 65535));
    int32_t expected = 1;
    for (const SaveEntry& entry : entries_) {
      if (!entry.inUse) continue;
      if (entry.newNumber != expected) throw std::runtime_error("number is not continuous");
      ++expected;
      AppendStreamEntry(entry, buffer);
    }
  }

  CWriterObject trailer = BuildTrailer();
  // Type and W are set anew below and need no removal. Without Index the records cover 0 up to
  // Size, which is what the loops above produce.
  RemoveKeys(trailer, {"XRefStm", "Filter", "Length", "DecodeParms", "Prev", "Encrypt", "Index"});
  Require(trailer.SetDictElement("Type", CWriterObject::NewName("XRef")));
  CWriterObject widths = CWriterObject::NewArray();
  Require(widths.HasObject() && widths.AppendToArray(CWriterObject::NewInteger(1)) &&
          widths.AppendToArray(CWriterObject::NewInteger(4)) && widths.AppendToArray(CWriterObject::NewInteger(2)));
  Require(trailer.SetDictElement("W", widths));
  trailer = CompleteTrailer(trailer, options);

  if (options.compressCrossReferenceStream) {
    // Each row is stored as its difference from the row above, which deflates well because
    // neighbouring entries are alike. Offsets 4096 and 4160 in two type 1 rows differ in one byte,
    // leaving 64 there and zeros in the rest of the second row.
    ByteBufferHandle predicted = PredictRowsUp(buffer, kRecordSize);
    ByteBufferHandle compressed;
    if (predicted && DeflateBufferToBuffer(compressed, predicted, -1) && compressed) {
      buffer = compressed;
      CWriterObject parameters = CWriterObject::NewDictionary();
      // Columns must equal kRecordSize, or a reader would undo the prediction with the wrong row
      // width.
      Require(parameters.HasObject() && parameters.SetDictElement("Columns", CWriterObject::NewInteger(7)) &&
              parameters.SetDictElement("Predictor", CWriterObject::NewInteger(12)));
      Require(trailer.SetDictElement("DecodeParms", parameters));
    } else {
      // If prediction or its compression fails, the original records are deflated without
      // DecodeParms. A failure here ends the save.
      ByteBufferHandle plain;
      Require(DeflateBufferToBuffer(plain, buffer, -1) && plain);
      buffer = plain;
    }
    Require(trailer.SetDictElement("Filter", CWriterObject::NewName("FlateDecode")));
  }
  // Set last because the size is final only after compression.
  Require(trailer.SetDictElement("Length",
                                 CWriterObject::NewInteger(static_cast<int32_t>(CByteBuffer::GetSize(buffer)))));

  const uint32_t number = self.newNumber >= 1 ? static_cast<uint32_t>(self.newNumber) : xrefStreamNumber_;
  const DataSourceHandle data = MakeBufferSource(buffer);
  Require(data != nullptr);
  // Written without encryption, since a reader needs this stream to find the encryption
  // dictionary. The trailer's references were already remapped by CompleteTrailer.
  if (!serializer_->WriteStreamObjectFromSource(sink_.get(), number, static_cast<uint32_t>(self.generation), trailer,
                                                data, nullptr, nullptr)) {
    throw std::runtime_error("format stream error");
  }
  Require(WriteText(sink_.get(), "startxref\n%" PRId64 "\n%%%%EOF\n", start));
  Require(sink_->Flush() == 0);
}
