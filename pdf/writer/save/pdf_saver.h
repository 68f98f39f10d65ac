#pragma once

// CPdfSaver: one full save of a platform document into a writer sink: the
// header, every object the trailer still reaches, optional object streams,
// optional encryption, and a cross-reference table or stream with its
// trailer. It runs in three stages (collect, prepare, write) over a table
// with one SaveEntry per object number and reports progress after every
// step; the callback can stop the save.
//
// The members live in one file per concern: pdf_saver.cpp (driver,
// numbers, marking, encryption hooks), pdf_saver_output.cpp (renumbering
// and the per-object write helpers), pdf_saver_plan.cpp (classification,
// object streams, renumbering), pdf_saver_writers.cpp (the writer of each
// kind) and pdf_saver_xref.cpp (cross-reference section and trailer).
// Failures are runtime errors with fixed English texts; SaveDocument turns
// them into -1. Bytes already handed to the sink stay there.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/save_entry.h"
#include "pdf/writer/save/save_options.h"
#include "pdf/writer/writer_object.h"
#include "pdf/writer/writer_sink.h"
#include "pdf/writer/xref_section.h"

class CObjectStreamWriter;
class CPdfiumDocument;

class CPdfSaver {
 public:
  CPdfSaver(CPdfiumDocument* document, std::shared_ptr<IWriterSink> sink,
            std::shared_ptr<CObjectSerializer> serializer);

  // The driver: stages 1 to 3 with the encryptor (may be empty).
  void Save(const DocumentEncryptorHandle& encryptor, const CPdfSaveOptions* options);

  // --- Driver helpers (pdf_saver.cpp) ---
  // A new object number: the lowest free number, else one past the table.
  uint32_t AllocateObjectNumber();
  bool IsObjectMarked(uint32_t number) const;
  void MarkObject(uint32_t number);
  // The object or source itself without an encryptor; its encryption
  // otherwise ("encrypt object error" / "encrypt stream error").
  CWriterObject EncryptObject(const CWriterObject& object, uint32_t number, uint32_t generation) const;
  DataSourceHandle EncryptStream(const DataSourceHandle& source, uint32_t number, uint32_t generation) const;

  // --- Object output (pdf_saver_output.cpp) ---
  CWriterObject RemapReferences(const CWriterObject& handle) const;
  // The number object `number` is written under, and in `*toWrite` the
  // object as written: its references remapped when it is renumbered.
  uint32_t RenumberedObject(int32_t number, const CWriterObject& object, CWriterObject* toWrite) const;
  void RemapDictEntry(const CWriterObject& dictionary, const char* key, const CWriterObject& value) const;
  void UpdateLengthObjectEntry(const CWriterObject& stream, bool keep);
  int64_t WriteObject(int32_t number, uint32_t generation, const CWriterObject& object, bool encrypt);
  uint32_t AddObjectToObjectStream(CObjectStreamWriter& builder, int32_t number, const CWriterObject& object);
  int64_t WriteStreamFromSource(uint32_t number, uint32_t generation, const CWriterObject& stream,
                                const DataSourceHandle& source, bool encrypt, uint64_t* dataOffset,
                                uint64_t* dataLength);
  int64_t WriteStreamWithLength(int32_t number, uint32_t generation, const CWriterObject& stream,
                                const DataSourceHandle& source, bool encrypt, const DataSourceHandle& lengthSource,
                                uint64_t* dataOffset, uint64_t* dataLength);

  // --- Classification and planning (pdf_saver_plan.cpp) ---
  void ClassifyPlainObject(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void ClassifyObjectStreamMember(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void PlanObjectStreams(SaveProgress& progress);
  void PackObjectStreams(SaveProgress& progress);
  void RenumberObjects(SaveProgress& progress);

  // --- Writers by kind (pdf_saver_writers.cpp) ---
  void WritePlainObject(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteStoredStream(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteReencodedStream(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteLargeStream(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteLengthObject(uint32_t number, SaveEntry& entry);
  void WriteObjectStream(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteMetadataStream(uint32_t number, SaveEntry& entry, SaveProgress& progress);
  void WriteEncryptionDictionary(uint32_t number, SaveEntry& entry);

  // --- Cross-reference section and trailer (pdf_saver_xref.cpp) ---
  CWriterObject BuildTrailer();
  // Adds the file ID and the Encrypt reference when encrypting, remaps the
  // references when renumbering, and sets Size; answers the trailer.
  CWriterObject CompleteTrailer(CWriterObject trailer, const CPdfSaveOptions& options);
  void WriteCrossReferenceTable(const CPdfSaveOptions& options);
  void WriteCrossReferenceStream(const CPdfSaveOptions& options);
  void WriteTableEntryLine(const SaveEntry& entry);
  void AppendStreamEntry(const SaveEntry& entry, const ByteBufferHandle& buffer);

  // What tests and the writers read back.
  const std::vector<SaveEntry>& GetEntries() const { return entries_; }
  std::vector<SaveEntry>& Entries() { return entries_; }
  const std::map<int32_t, std::vector<uint32_t>>& GetObjectStreamMap() const { return objectStreams_; }
  uint32_t GetNextObjectNumber() const { return nextObjectNumber_; }
  uint32_t GetEncryptObjectNumber() const { return encryptObjectNumber_; }
  uint32_t GetCrossReferenceStreamNumber() const { return xrefStreamNumber_; }

  // The state a save starts from (step 2 of the driver); tests call it to
  // drive single steps.
  void Reset(const DocumentEncryptorHandle& encryptor, const CPdfSaveOptions* options);

 private:
  void CollectObjects(SaveProgress& progress);
  void PrepareObjects(SaveProgress& progress);
  void WriteHeader();
  void WriteObjects(SaveProgress& progress);
  // The catalog as written: with an AES-256 encryptor the copy carries the
  // extension entry readers recognise that encryption by.
  CWriterObject CatalogToWrite(uint32_t number, const CWriterObject& object) const;
  // True when n is in the options' set of objects written in clear.
  bool IsWrittenInClear(uint32_t number) const;
  // The sink's position; a position the cross-reference section cannot
  // record fails the save.
  int64_t TellOffset() const;

  CPdfiumDocument* document_;
  CXRefSection objects_;
  std::shared_ptr<IWriterSink> sink_;
  std::shared_ptr<CObjectSerializer> serializer_;
  uint32_t entryCount_ = 0;
  uint32_t nextObjectNumber_ = 1;
  uint32_t encryptObjectNumber_ = 0;
  uint32_t xrefStreamNumber_ = 0;
  DocumentEncryptorHandle encryptor_;
  std::vector<SaveEntry> entries_;
  std::vector<int32_t> freeNumbers_;  // ascending; allocation takes the front
  size_t freeFront_ = 0;
  std::map<int32_t, std::vector<uint32_t>> objectStreams_;
  const CPdfSaveOptions* options_ = nullptr;
  // The catalog's object number, read once per save (0 when none).
  uint32_t catalogNumber_ = 0;
};

// One full save: 0 on success, -1 when a standard exception stopped it.
// The encryptor may be empty (no encryption); options must not be null.
int32_t SaveDocument(CPdfiumDocument* document, const std::shared_ptr<IWriterSink>& sink,
                     const std::shared_ptr<CObjectSerializer>& serializer, const DocumentEncryptorHandle& encryptor,
                     const CPdfSaveOptions* options);
