#pragma once

// CIncrementalSaver: one incremental update of a document read from a
// file. It appends every changed or new object, then a cross-reference
// section listing just those (a classic table, or a stream when the file
// ended with one) and a trailer whose Prev points to the file's last
// section. The sink must already hold the file's bytes.
//
// The update is collected aside and handed to the sink only once it is
// complete, so a stopped or failed update adds nothing. Objects keep the
// generation they were read with. A file whose cross-reference was rebuilt
// on load, or whose header does not start it, has offsets that describe
// none of its bytes: an update appended to it would point into the wrong
// places, so the whole document is written instead (a full save after the
// existing bytes, its offsets counted as the file's readers count them),
// and the caller is told so.
//
// The writers of each kind live in incremental_saver_writers.cpp.
// Failures are runtime errors with fixed English texts.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pdf/writer/data_source.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/save_options.h"
#include "pdf/writer/stream_filter.h"
#include "pdf/writer/writer_object.h"
#include "pdf/writer/writer_sink.h"
#include "pdf/writer/xref_section.h"

class CPdfiumDocument;
class CStandardSecurityHandler;

// One changed object of an update. Kinds: 'n' plain object, 's' stream
// with a direct Length, 'm' stream with an indirect Length, 'l' that
// Length object, 'e' the document's encryption dictionary, 'f' a number
// the file lists as free.
struct IncrementalEntry {
  uint8_t kind = 0;
  int32_t generation = -1;
  int64_t offset = -1;
  int64_t dataOffset = -1;
  int64_t dataLength = -1;
};

class CIncrementalSaver {
 public:
  CIncrementalSaver(CPdfiumDocument* document, std::shared_ptr<IWriterSink> sink,
                    std::shared_ptr<CObjectSerializer> serializer);

  // The update; true when the document was written in full instead (see
  // above).
  bool Run(const CPdfSaveOptions& options);

  const std::map<int32_t, IncrementalEntry>& GetEntries() const { return entries_; }

  // --- Stages ---
  void ClassifyUpdates(const std::vector<uint32_t>& updates, SaveProgress& progress);
  void WriteObjects(SaveProgress& progress);
  void WriteCrossReference(SaveProgress& progress);

  // --- Writers (incremental_saver_writers.cpp) ---
  void WritePlainObject(int32_t number, IncrementalEntry& entry, SaveProgress& progress);
  void WriteStream(int32_t number, IncrementalEntry& entry, SaveProgress& progress);
  void WriteIndirectLengthStream(int32_t number, IncrementalEntry& entry, SaveProgress& progress);
  void WriteEncryptDictionary(int32_t number, IncrementalEntry& entry);
  CWriterObject EncryptObject(const CWriterObject& object, uint32_t number, uint32_t generation) const;
  DataSourceHandle EncryptStream(const DataSourceHandle& source, uint32_t number, uint32_t generation) const;
  void ReencodeStream(int32_t number, const StreamFilterHandle& filter);
  void UpdateStreamDictionary(const CWriterObject& stream, const CWriterObject& filter, const CWriterObject& length,
                              const CWriterObject& parameters);

 private:
  void WriteXRefTable();
  void WriteXRefStream();
  // The trailer of the new section: a copy of the parsed one with Size
  // and Prev, without the keys of a cross-reference stream.
  CWriterObject BuildTrailer(uint32_t size);
  bool IsWrittenInClear(int32_t number) const;
  // The sink's position, refused beyond what the section can record.
  int64_t TellOffset(int64_t limit) const;

  CPdfiumDocument* document_;
  CXRefSection objects_;
  std::shared_ptr<IWriterSink> sink_;
  std::shared_ptr<CObjectSerializer> serializer_;
  std::shared_ptr<CStandardSecurityHandler> handler_;
  std::map<int32_t, IncrementalEntry> entries_;
  const CPdfSaveOptions* options_ = nullptr;
  // Where the update goes while it is written (the aside sink).
  std::shared_ptr<IWriterSink> out_;
};

// True when an update can be appended to the file the document was read
// from: its cross-reference was read, not rebuilt, and its header starts
// the file.
bool CanAppendUpdate(CPdfiumDocument* document);

// One update: 0 on success (also when nothing had changed), -1 when a
// standard exception stopped it; nothing reaches the sink then.
// `writtenInFull`, when given, tells whether the document was written in
// full instead of appended to.
int32_t SaveIncrementalUpdate(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                              const std::shared_ptr<CObjectSerializer>& serializer, const CPdfSaveOptions* options,
                              bool* writtenInFull = nullptr);

// The same with a new serializer and one Flate filter (flag clear) as
// stream and object-stream filter, empty sets and the given callback.
int32_t SaveIncrementalUpdateWithDefaults(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                                          const SaveProgressCallback& progress, bool* writtenInFull = nullptr);
