/*
 * Drives a full save in three stages over entries_, a table indexed by object number. Collecting
 * marks what the trailer reaches and sorts it by kind letter; preparing numbers the new objects
 * and either renumbers or chains the free entries; writing visits the table by kind and ends with
 * the cross-reference section, which needs the offsets. Reset must run first, since it sizes the
 * table and stores the options that later steps read.
 */
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/saver_helpers.h"

#include <stdexcept>

#include "pdf/writer/document_access.h"
#include "pdf/writer/reachable_objects.h"
#include "pdf/writer/writer_limits.h"

CPdfSaver::CPdfSaver(CPdfiumDocument* document, std::shared_ptr<IWriterSink> sink,
                     std::shared_ptr<CObjectSerializer> serializer)
    : document_(document), objects_(document), sink_(std::move(sink)), serializer_(std::move(serializer)) {}

// Keeps the bare options pointer, so the options must outlive the steps that follow. Number lists
// left from an earlier save are emptied, as they refer to the old table.
void CPdfSaver::Reset(const DocumentEncryptorHandle& encryptor, const CPdfSaveOptions* options) {
  options_ = options;
  entryCount_ = static_cast<uint32_t>(objects_.GetCount());
  nextObjectNumber_ = 1;
  encryptObjectNumber_ = 0;
  xrefStreamNumber_ = 0;
  encryptor_ = encryptor;
  entries_.assign(entryCount_, SaveEntry{});
  freeNumbers_.clear();
  freeFront_ = 0;
  objectStreams_.clear();
  catalogNumber_ = GetRootDict(document_).GetObjectNumber();
}

void CPdfSaver::Save(const DocumentEncryptorHandle& encryptor, const CPdfSaveOptions* options) {
  if (!document_ || !sink_ || !serializer_ || !options) throw std::runtime_error("bad exception");
  SaveProgress progress;
  progress.options = options;
  progress.Begin(0, 3);
  progress.Report();
  Reset(encryptor, options);
  CollectObjects(progress);
  PrepareObjects(progress);

  progress.Begin(3, entryCount_ + 2);
  progress.Report();
  WriteHeader();
  WriteObjects(progress);
  progress.Report();
  if (options->crossReferenceStream) {
    WriteCrossReferenceStream(*options);
  } else {
    WriteCrossReferenceTable(*options);
  }
  progress.Finish();
}

void CPdfSaver::CollectObjects(SaveProgress& progress) {
  progress.Begin(1, entryCount_ + 1);
  progress.Report();
  CWriterObject start = GetTrailerDict(document_);
  if (start.IsEmpty()) {
    // A document not read from a file starts from its catalog.
    start = GetRootDict(document_);
    // The walk starts inside the catalog here, so no reference need lead to the catalog's own
    // number; it is marked by hand.
    const uint32_t catalog = start.GetObjectNumber();
    if (catalog > 0 && catalog < entryCount_) entries_[catalog].inUse = 1;
  }
  WalkReferences(
      start, [this](uint32_t number) { return IsObjectMarked(number); },
      [this](uint32_t number) { MarkObject(number); });
  for (uint32_t n = 0; n < entryCount_; ++n) {
    progress.Report();
    SaveEntry& entry = entries_[n];
    // An entry can have a kind before its turn: UpdateLengthObjectEntry sets 'n' on a stream's
    // Length object, and classifying it again could undo that.
    if (!entry.inUse || entry.kind != 0) continue;
    switch (objects_.GetEntry(static_cast<int32_t>(n)).GetType()) {
      case 'n': ClassifyPlainObject(n, entry, progress); break;
      case 'o': ClassifyObjectStreamMember(n, entry, progress); break;
      default: entry.inUse = 0; break;
    }
  }
  progress.Finish();
}

void CPdfSaver::PrepareObjects(SaveProgress& progress) {
  progress.Begin(2, static_cast<uint32_t>(objectStreams_.size()) + 7);
  progress.Report();

  // The source's own encryption dictionary is never copied.
  const CWriterObject encrypt = GetTrailerDict(document_).GetDictElement("Encrypt");
  // Unmarking before the free numbers are gathered lets this number be reused, even for the new
  // 'e' entry. A direct dictionary has no number to release.
  if (encrypt.IsReference()) {
    const uint32_t number = encrypt.GetObjectNumber();
    if (number > 0 && number < entryCount_) entries_[number].inUse = 0;
  }

  PlanObjectStreams(progress);
  progress.Report();

  // Starts at 1 because object 0 is reserved as head of the free list. Ascending order makes
  // AllocateObjectNumber hand out the lowest first.
  for (uint32_t n = 1; n < entryCount_; ++n) {
    if (!entries_[n].inUse) freeNumbers_.push_back(static_cast<int32_t>(n));
  }
  progress.Report();

  // Entries appended by the allocation are visited too; they are never 'm'.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Indexes the table each time instead of holding a reference, because AllocateObjectNumber may
    // grow the vector and move its entries.
    if (!entries_[i].inUse || entries_[i].kind != 'm') continue;
    const uint32_t length = AllocateObjectNumber();
    entries_[i].lengthObjectNumber = length;
    entries_[length].kind = 'l';
  }
  progress.Report();

  PackObjectStreams(progress);
  progress.Report();

  if (encryptor_) {
    encryptObjectNumber_ = AllocateObjectNumber();
    entries_[encryptObjectNumber_].kind = 'e';
  }
  progress.Report();

  if (options_->crossReferenceStream) {
    xrefStreamNumber_ = AllocateObjectNumber();
    entries_[xrefStreamNumber_].kind = 'x';
  }
  progress.Report();

  if (options_->renumber) {
    RenumberObjects(progress);
  } else {
    // Entry 0 heads a chain through every free number, ascending.
    size_t previous = 0;
    // With 0, 3 and 5 free, the links become 0 to 3, 3 to 5 and 5 back to 0. Numbers taken by the
    // allocation are in use by now and stay out.
    for (size_t n = 0; n < entries_.size(); ++n) {
      SaveEntry& entry = entries_[n];
      if (entry.inUse) continue;
      entry.kind = 'f';
      entry.generation = 0;
      entry.link = 0;
      entries_[previous].link = static_cast<int64_t>(n);
      previous = n;
    }
    if (!entries_.empty() && !entries_[0].inUse) entries_[0].generation = 65535;
  }
  progress.Finish();
}

void CPdfSaver::WriteHeader() {
  // The returned count is the check: "%PDF-1.7" and its newline make 9, so a two-digit part, as in
  // 1.10, gives 10 and stops the save.
  if (sink_->Printf("%%PDF-%u.%u\n", options_->majorVersion, options_->minorVersion) != 9) {
    throw std::runtime_error("bad exception");
  }
  if (sink_->Printf("%%\xCE\xBC\xE1\xBF\xA6\n\n") != 8) throw std::runtime_error("bad exception");
}

void CPdfSaver::WriteObjects(SaveProgress& progress) {
  for (uint32_t n = 0; n < entries_.size(); ++n) {
    progress.Report();
    // This reference is valid only while the table does not grow, so a writer called below must
    // not allocate numbers.
    SaveEntry& entry = entries_[n];
    if (!entry.inUse) continue;
    switch (entry.kind) {
      case 'n': WritePlainObject(n, entry, progress); break;
      case 's': WriteStoredStream(n, entry, progress); break;
      case 'i': WriteReencodedStream(n, entry, progress); break;
      case 'm': WriteLargeStream(n, entry, progress); break;
      case 'd': WriteMetadataStream(n, entry, progress); break;
      case 'e': WriteEncryptionDictionary(n, entry); break;
      case 'z': WriteObjectStream(n, entry, progress); break;
      default: break;  // written with their owners, by the section, or not at all
    }
  }
}

// The new entry starts in use, so callers need only set its kind. Once the free numbers run out
// the table grows: with 10 entries the answer is 10 and entryCount_ becomes 11. References into
// entries_ may dangle afterwards.
uint32_t CPdfSaver::AllocateObjectNumber() {
  const SaveEntry fresh{1, 0, 0, -1, -1, -1};
  if (freeFront_ < freeNumbers_.size()) {
    const int32_t number = freeNumbers_[freeFront_++];
    entries_[static_cast<size_t>(number)] = fresh;
    return static_cast<uint32_t>(number);
  }
  if (entries_.size() >= static_cast<size_t>(INT32_MAX)) throw std::runtime_error("bad exception");
  entries_.push_back(fresh);
  entryCount_ = static_cast<uint32_t>(entries_.size());
  return entryCount_ - 1;
}

// Serves the reference walk as its visited test. Numbers outside the table count as marked, so a
// dangling reference is passed over and MarkObject has nothing to do for it.
bool CPdfSaver::IsObjectMarked(uint32_t number) const {
  return number >= entryCount_ || number > static_cast<uint32_t>(INT32_MAX) || entries_[number].inUse != 0;
}

void CPdfSaver::MarkObject(uint32_t number) {
  if (number < entryCount_) entries_[number].inUse = 1;
}

CWriterObject CPdfSaver::EncryptObject(const CWriterObject& object, uint32_t number, uint32_t generation) const {
  if (!encryptor_) return object;
  CWriterObject encrypted = encryptor_->EncryptObject(object, number, generation);
  if (!encrypted.HasObject()) throw std::runtime_error("encrypt object error");
  return encrypted;
}

DataSourceHandle CPdfSaver::EncryptStream(const DataSourceHandle& source, uint32_t number,
                                          uint32_t generation) const {
  if (!encryptor_) return source;
  DataSourceHandle encrypted = encryptor_->EncryptStream(source, number, generation);
  if (!encrypted) throw std::runtime_error("encrypt stream error");
  return encrypted;
}

bool CPdfSaver::IsWrittenInClear(uint32_t number) const {
  return options_->objectsWrittenInClear.count(static_cast<int32_t>(number)) != 0;
}

int64_t CPdfSaver::TellOffset() const {
  const int64_t position = sink_->Tell();
  if (position < 0 || static_cast<uint64_t>(position) > writer_limits::kMaxWrittenOffset) {
    throw std::runtime_error("offset out of range");
  }
  return position;
}

int32_t SaveDocument(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                     const std::shared_ptr<CObjectSerializer>& serializer, const DocumentEncryptorHandle& encryptor,
                     const CPdfSaveOptions* options) {
  // The saver is built inside the try, so a standard exception from its constructor also gives -1.
  // Other exception types pass through to the caller.
  try {
    CPdfSaver saver(document, sink, serializer);
    saver.Save(encryptor, options);
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}
