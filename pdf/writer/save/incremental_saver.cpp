/*
 * Saves a document's changes by appending to the existing file, either as an incremental update
 * or, when CanAppendUpdate refuses, as a complete copy written by CPdfSaver. For an update, Run
 * has ClassifyUpdates fill entries_ with a kind per object number, WriteObjects writes the
 * objects, and WriteCrossReference turns the map into a table or stream whose trailer points back
 * to the previous section. These steps must run in this order, as each relies on what the earlier
 * ones left in entries_. Output collects in a CAsideSink until the end, so an exception before
 * HandOver leaves the real sink untouched.
 */
#include "pdf/writer/save/incremental_saver.h"

#include <cinttypes>
#include <stdexcept>
#include <typeinfo>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/compression_helpers.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/save/aside_sink.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"
#include "pdf/writer/save/update_serializer.h"
#include "pdf/writer/save/xref_stream_record.h"
#include "pdf/writer/writer_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// What a cross-reference stream record's four offset bytes hold.
constexpr int64_t kMaxStreamOffset = UINT32_MAX;
// One record is 1 byte of type, 4 of offset and 2 of generation. The W array [1 4 2] and the
// Columns value 7 in WriteXRefStream have to agree with this.
constexpr uint32_t kRecordSize = 7;

// Turns a failed step into an exception, which ends Run before anything is handed over.
void Require(bool ok) {
  if (!ok) throw std::runtime_error("bad exception");
}

bool IsEncrypted(CPdfiumDocument* document) { return GetTrailerDict(document).GetDictElement("Encrypt").HasObject(); }

// Readers look for the header among a file's first bytes, this many.
constexpr int64_t kHeaderSearchWindow = 1024;

// The offset the file's readers count positions from: where its header
// lies when they find it there, else the file's start.
int64_t ReaderOrigin(CPdfiumDocument* document) {
  CPdfiumParser* parser = document ? document->GetParser() : nullptr;
  if (!parser || !parser->GetFileAccess()) return 0;
  const int64_t header = CPdfiumParser::FindHeaderOffset(parser->GetFileAccess());
  // A header at byte 10 gives 10; a negative search result, or a header at 1024 or later, gives 0.
  return header > 0 && header < kHeaderSearchWindow ? header : 0;
}

// The library's own serializer is replaced by the update's, which keeps
// generations in references; a serializer of the caller's own kind is used
// as given.
std::shared_ptr<CObjectSerializer> UpdateSerializerFor(CPdfiumDocument* document,
                                                       const std::shared_ptr<CObjectSerializer>& given) {
  if (!given) return given;
  const CObjectSerializer& serializer = *given;
  // Here typeid compares the object's exact class, so a class derived from CObjectSerializer does
  // not match and is kept.
  if (typeid(serializer) == typeid(CObjectSerializer)) return std::make_shared<CUpdateSerializer>(document);
  return given;
}

}  // namespace

bool CanAppendUpdate(CPdfiumDocument* document) {
  CPdfiumParser* parser = document ? document->GetParser() : nullptr;
  if (!parser || !parser->GetFileAccess() || !parser->GetSyntax()) return false;
  // An update leans on the old cross-reference through Prev and counts its offsets from byte 0. A
  // rebuilt table means that the file's own one could not be used, and a displaced header means
  // that positions may be counted from elsewhere; either way the document is written in full.
  return !parser->IsRebuilt() && parser->GetSyntax()->GetHeaderOffset() == 0 &&
         CPdfiumParser::FindHeaderOffset(parser->GetFileAccess()) == 0;
}

CIncrementalSaver::CIncrementalSaver(CPdfiumDocument* document, std::shared_ptr<IWriterSink> sink,
                                     std::shared_ptr<CObjectSerializer> serializer)
    : document_(document), objects_(document), sink_(std::move(sink)), serializer_(std::move(serializer)) {}

bool CIncrementalSaver::IsWrittenInClear(int32_t number) const {
  return options_->objectsWrittenInClear.count(number) != 0;
}

int64_t CIncrementalSaver::TellOffset(int64_t limit) const {
  const int64_t position = out_->Tell();
  // The limit depends on the section being written: a cross-reference stream has four bytes for an
  // offset, a table has a field of ten digits.
  if (position < 0 || position > limit) throw std::runtime_error("offset out of range");
  return position;
}

bool CIncrementalSaver::Run(const CPdfSaveOptions& options) {
  if (!document_ || !objects_.GetDocument() || !sink_ || !serializer_) throw std::runtime_error("bad exception");
  // Only the address is kept and the later steps read through it, so the options must stay alive
  // until Run returns.
  options_ = &options;
  // The sink has to stand at the end of the existing file already, since this position is the base
  // of every offset in the update.
  const int64_t end = sink_->Tell();
  if (end < 0) throw std::runtime_error("offset out of range");

  if (!CanAppendUpdate(document_)) {
    // The whole document after the existing bytes, with the document's
    // own security.
    DocumentEncryptorHandle encryptor;
    if (IsEncrypted(document_)) {
      encryptor = MakeDocumentEncryptor(MakeDocumentSecurityHandler(document_),
                                        GetTrailerDict(document_).GetDictElement("ID"));
      // Going on with an empty encryptor would save an encrypted document in clear.
      if (!encryptor) throw std::runtime_error("no security handler");
    }
    // With 5000 bytes present and the header at byte 10 the base is 4990, so offsets in the new
    // copy count from the header just as its readers do.
    auto aside = std::make_shared<CAsideSink>(end - ReaderOrigin(document_));
    if (aside->PutChar('\n') != 1) throw std::runtime_error("bad exception");
    CPdfSaver saver(document_, aside, serializer_);
    saver.Save(encryptor, &options);
    if (!aside->HandOver(sink_.get())) throw std::runtime_error("bad exception");
    return true;
  }

  const std::shared_ptr<std::vector<uint32_t>> updates = GetUpdateObjects(document_);
  if (!updates) throw std::runtime_error("get update objects error");
  // With no changed objects nothing is written at all, and false is returned because no full copy
  // was made.
  if (updates->empty()) return false;

  // The stages are classifying and writing, with re-encoding the streams between them when a
  // filter is given.
  const uint32_t stages = options.streamFilter ? 3 : 2;
  SaveProgress progress;
  progress.options = &options;
  progress.Begin(0, stages);
  progress.Report();

  handler_ = MakeDocumentSecurityHandler(document_);
  // Objects of an encrypted file written without its key would be read
  // back as scrambled data.
  if (!handler_ && IsEncrypted(document_)) throw std::runtime_error("no security handler");
  // This comes after the full-copy branch, so CPdfSaver above gets the serializer as the caller
  // supplied it.
  serializer_ = UpdateSerializerFor(document_, serializer_);
  auto aside = std::make_shared<CAsideSink>(end);
  out_ = aside;

  ClassifyUpdates(*updates, progress);
  WriteObjects(progress);
  WriteCrossReference(progress);
  if (!aside->HandOver(sink_.get())) throw std::runtime_error("bad exception");
  return false;
}

void CIncrementalSaver::ClassifyUpdates(const std::vector<uint32_t>& updates, SaveProgress& progress) {
  const CWriterObject encrypt = GetTrailerDict(document_).GetDictElement("Encrypt");
  // The Encrypt dictionary gets a kind of its own so that WriteObjects can send it down a separate
  // path. 0 stands for an entry that is absent or direct and so has no number.
  const int32_t encryptNumber = encrypt.IsReference() ? static_cast<int32_t>(encrypt.GetObjectNumber()) : 0;

  progress.Begin(1, static_cast<uint32_t>(updates.size()));
  for (uint32_t update : updates) {
    const int32_t n = static_cast<int32_t>(update);
    const CXRefEntry xref = objects_.GetEntry(n);
    if (!xref.GetDocument()) throw std::runtime_error("invalid entry");
    progress.Report();
    // Skips repeated numbers and length objects entered on behalf of a stream. If stream 5 has its
    // Length in object 6, 5 becomes 'm' and 6 becomes 'l', and a later 6 in the list changes
    // nothing.
    if (entries_.count(n)) continue;
    const CWriterObject object = xref.GetObject();
    const CPdfiumObject* held = object.GetObject();
    // Only a free entry without an object counts as deleted; one that holds an object is treated
    // as live and gets written.
    if (xref.GetType() == 'f' && !held) {
      entries_[n].kind = 'f';
      if (n == encryptNumber) throw std::runtime_error("the document has been damaged");
      continue;
    }
    if (held && held->IsStream()) {
      const CWriterObject length = object.GetDictElement("Length");
      if (length.IsReference()) {
        entries_[n].kind = 'm';
        const int32_t lengthNumber = static_cast<int32_t>(length.GetObjectNumber());
        // A length object that was classified earlier in the list keeps the kind it has.
        if (!entries_.count(lengthNumber)) entries_[lengthNumber].kind = 'l';
      } else {
        entries_[n].kind = 's';
      }
      continue;
    }
    entries_[n].kind = n == encryptNumber ? 'e' : 'n';
  }
  progress.Finish();

  if (options_->streamFilter) {
    progress.Begin(2, static_cast<uint32_t>(entries_.size()));
    for (auto& [number, entry] : entries_) {
      progress.Report();
      if ((entry.kind != 's' && entry.kind != 'm') || options_->streamsCopiedAsStored.count(number)) continue;
      const CWriterObject object = objects_.GetEntry(number).GetObject();
      if (!object.HasObject()) throw std::runtime_error("load object error");
      if (options_->streamFilter->CanApply(object)) ReencodeStream(number, options_->streamFilter);
    }
    progress.Finish();
  }
  // WriteObjects reports in two loops over the entries and WriteCrossReference once more: 10
  // entries make 21 steps. The stage is opened here because the map has its full size only now.
  progress.Begin(options_->streamFilter ? 3 : 2, 2 * static_cast<uint32_t>(entries_.size()) + 1);
}

void CIncrementalSaver::WriteObjects(SaveProgress& progress) {
  // The existing file may end without a line break, and the first object must not run into its
  // last line.
  if (out_->PutChar('\n') != 1) throw std::runtime_error("bad exception");
  for (auto& [number, entry] : entries_) {
    progress.Report();
    // Streams with an indirect Length go first. The second loop has no case for 'l', so length
    // objects must get their offsets during this pass.
    if (entry.kind == 'm') WriteIndirectLengthStream(number, entry, progress);
  }
  for (auto& [number, entry] : entries_) {
    progress.Report();
    // An offset of -1 marks an object not yet written; anything the first loop has placed is
    // passed over, so it is not written twice.
    if (entry.offset != -1) continue;
    switch (entry.kind) {
      case 'n': WritePlainObject(number, entry, progress); break;
      case 's': WriteStream(number, entry, progress); break;
      case 'e': WriteEncryptDictionary(number, entry); break;
      case 'f':
        // In a table, a free entry's offset field names the next free object, and 0 leads back to
        // the head of the list.
        entry.generation = 0;
        entry.offset = 0;
        break;
      default: break;
    }
  }
}

void CIncrementalSaver::WriteCrossReference(SaveProgress& progress) {
  progress.Report();
  // W is a required key of cross-reference streams, so finding it in the trailer shows that the
  // file uses one, and the update keeps to the same form.
  if (GetTrailerDict(document_).GetDictElement("W").HasObject()) {
    WriteXRefStream();
  } else {
    WriteXRefTable();
  }
  progress.Finish();
}

CWriterObject CIncrementalSaver::BuildTrailer(uint32_t size) {
  // The changes go into a copy, and keys not touched below, such as Root, carry over from the old
  // trailer.
  CWriterObject trailer = GetTrailerDict(document_).CloneDirect();
  Require(trailer.HasObject());
  const int64_t previous = GetLastXRefOffset(document_);
  // Prev is stored as a signed 32-bit integer, so a larger offset must fail here instead of being
  // cut short by the cast.
  Require(previous >= 0 && previous <= INT32_MAX);
  Require(trailer.SetDictElement("Size", CWriterObject::NewInteger(static_cast<int32_t>(size))));
  Require(trailer.SetDictElement("Prev", CWriterObject::NewInteger(static_cast<int32_t>(previous))));
  // These keys describe the old cross-reference section and would be wrong for the new one.
  // WriteXRefStream sets its own values again for all of them except XRefStm.
  for (const char* key : {"Type", "Index", "W", "XRefStm", "Filter", "Length", "DecodeParms"}) {
    trailer.RemoveDictElement(key);
  }
  return trailer;
}

namespace {

// The end of the run of consecutive object numbers that starts at `run`;
// `*count` is the run's length.
template <class Iterator>
Iterator ConsecutiveRunEnd(Iterator run, Iterator end, int32_t* count) {
  Iterator next = run;
  *count = 0;
  // This relies on entries in ascending order. For the numbers 3, 4, 5 and 9 the first call stops
  // at 9 with a count of 3, and the next one starts at 9 and counts 1.
  while (next != end && next->first == run->first + *count) {
    ++next;
    ++*count;
  }
  return next;
}

}  // namespace

void CIncrementalSaver::WriteXRefTable() {
  CWriterObject trailer = BuildTrailer(static_cast<uint32_t>(objects_.GetCount()));
  // Taken before the keyword is written, because startxref must point at the word xref itself.
  const int64_t start = TellOffset(static_cast<int64_t>(writer_limits::kMaxWrittenOffset));
  Require(WriteText(out_.get(), "xref\n"));
  for (auto run = entries_.begin(); run != entries_.end();) {
    int32_t count = 0;
    const auto next = ConsecutiveRunEnd(run, entries_.end(), &count);
    Require(WriteText(out_.get(), "%d %d\n", run->first, count));
    for (auto it = run; it != next; ++it) {
      const IncrementalEntry& entry = it->second;
      const bool inUse = entry.kind == 'e' || entry.kind == 'l' || entry.kind == 'm' || entry.kind == 'n' ||
                         entry.kind == 's';
      // An object that was never placed still has offset -1 and stops the save here, before a
      // table with a bad entry can reach the real sink.
      Require(entry.offset >= 0 && static_cast<uint64_t>(entry.offset) <= writer_limits::kMaxWrittenOffset);
      // Each entry must be exactly 20 bytes, line end included, since readers find entries by
      // multiplying. Offset 1234 with generation 0 in use gives "0000001234 00000 n" plus CR and
      // LF.
      Require(WriteText(out_.get(), "%010" PRId64 " %05d %c\r\n", entry.offset, entry.generation, inUse ? 'n' : 'f'));
    }
    run = next;
  }
  Require(WriteText(out_.get(), "trailer\n"));
  if (!serializer_->SerializeObject(out_.get(), trailer)) throw std::runtime_error("format object error");
  Require(WriteText(out_.get(), "\nstartxref\n%" PRId64 "\n%%%%EOF\n", start));
  Require(out_->Flush() == 0);
}

void CIncrementalSaver::WriteXRefStream() {
  // This is both the startxref value and the stream's own offset, so nothing may be written
  // between here and WriteStreamObjectFromSource.
  const int64_t start = TellOffset(kMaxStreamOffset);
  // The section's own number follows every number the document knows; it
  // is not added to the document.
  const uint32_t last = document_->GetLastObjNum();
  const uint32_t counted = static_cast<uint32_t>(objects_.GetCount());
  // With a last number of 20 and a count of 25 the stream becomes object 25, and Size becomes 26.
  const uint32_t own = (last + 1 > counted ? last + 1 : counted);
  // Keeps the casts to int32_t below in range, including the one for own + 1 in BuildTrailer.
  Require(own < static_cast<uint32_t>(INT32_MAX));
  IncrementalEntry self;
  self.kind = 'n';
  self.generation = 0;
  self.offset = start;
  // The section lists itself, so its entry has to be in the map before Index and the records are
  // built from it.
  entries_[static_cast<int32_t>(own)] = self;

  CWriterObject trailer = BuildTrailer(own + 1);
  CWriterObject index = CWriterObject::NewArray();
  ByteBufferHandle records = CByteBuffer::Create(static_cast<uint32_t>(entries_.size() * kRecordSize));
  Require(index.HasObject() && records);
  for (auto run = entries_.begin(); run != entries_.end();) {
    int32_t count = 0;
    const auto next = ConsecutiveRunEnd(run, entries_.end(), &count);
    // Index holds pairs of first number and count: objects 3, 4, 5 and 9 give [3 3 9 1]. The
    // records follow in the same order, which is how readers match them to numbers.
    Require(index.AppendToArray(CWriterObject::NewInteger(run->first)) &&
            index.AppendToArray(CWriterObject::NewInteger(count)));
    for (auto it = run; it != next; ++it) {
      const IncrementalEntry& entry = it->second;
      if (entry.kind == 'f') {
        // Record type 0 is a free object and type 1 one at a byte offset.
        Require(AppendXRefStreamRecord(records, 0, 0, 0));
        continue;
      }
      if (entry.offset < 0 || entry.offset > kMaxStreamOffset) throw std::runtime_error("offset out of range");
      Require(AppendXRefStreamRecord(records, 1, static_cast<uint32_t>(entry.offset),
                                     static_cast<uint32_t>(entry.generation) & 0xFFFF));
    }
    run = next;
  }
  Require(trailer.SetDictElement("Type", CWriterObject::NewName("XRef")));
  CWriterObject widths = CWriterObject::NewArray();
  Require(widths.HasObject() && widths.AppendToArray(CWriterObject::NewInteger(1)) &&
          widths.AppendToArray(CWriterObject::NewInteger(4)) && widths.AppendToArray(CWriterObject::NewInteger(2)));
  Require(trailer.SetDictElement("W", widths) && trailer.SetDictElement("Index", index));

  // Each row is stored as its difference from the row above, which suits the slowly changing
  // columns. Predictor 12 names this PNG "Up" method, and Columns must equal the record size or
  // readers would split the rows wrongly.
  ByteBufferHandle predicted = PredictRowsUp(records, kRecordSize);
  ByteBufferHandle compressed;
  Require(predicted && DeflateBufferToBuffer(compressed, predicted, -1) && compressed);
  CWriterObject parameters = CWriterObject::NewDictionary();
  Require(parameters.HasObject() && parameters.SetDictElement("Columns", CWriterObject::NewInteger(7)) &&
          parameters.SetDictElement("Predictor", CWriterObject::NewInteger(12)));
  Require(trailer.SetDictElement("DecodeParms", parameters) &&
          trailer.SetDictElement("Filter", CWriterObject::NewName("FlateDecode")) &&
          trailer.SetDictElement("Length",
                                 CWriterObject::NewInteger(static_cast<int32_t>(CByteBuffer::GetSize(compressed)))));
  // The cross-reference stream is never encrypted.
  const DataSourceHandle data = MakeBufferSource(compressed);
  Require(data != nullptr);
  if (!serializer_->WriteStreamObjectFromSource(out_.get(), own, 0, trailer, data, nullptr, nullptr)) {
    throw std::runtime_error("format stream error");
  }
  // No trailer keyword is written, as the stream's dictionary serves as the trailer.
  Require(WriteText(out_.get(), "startxref\n%" PRId64 "\n%%%%EOF\n", start));
  Require(out_->Flush() == 0);
}

int32_t SaveIncrementalUpdate(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                              const std::shared_ptr<CObjectSerializer>& serializer, const CPdfSaveOptions* options,
                              bool* writtenInFull) {
  // Set before anything can fail, so the caller reads false after an error too.
  if (writtenInFull) *writtenInFull = false;
  if (!options) return -1;
  // Errors inside the saver travel as exceptions and end here as -1; the caller does not learn
  // which step failed.
  try {
    CIncrementalSaver saver(document, sink, serializer);
    const bool full = saver.Run(*options);
    if (writtenInFull) *writtenInFull = full;
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

int32_t SaveIncrementalUpdateWithDefaults(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                                          const SaveProgressCallback& progress, bool* writtenInFull) {
  CPdfSaveOptions options;
  const StreamFilterHandle flate = MakeFlateFilter(false);
  // Setting a stream filter makes Run include the re-encoding stage, and the one filter object
  // serves both options.
  options.streamFilter = flate;
  options.objectStreamFilter = flate;
  options.progress = progress;
  return SaveIncrementalUpdate(document, sink, MakeObjectSerializer(), &options, writtenInFull);
}
