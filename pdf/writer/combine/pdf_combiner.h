#pragma once

// CPdfCombiner: writes one new PDF file from pages of several loaded
// documents, sequentially. Begin writes the header and makes the six fixed
// objects (1 catalog with a direct AcroForm, 2 page tree root, 3 outline
// root, 4 document information, 5 name dictionary, 6 destination name tree
// root); every AppendDocument copies the objects one source needs straight
// to the output under new numbers and joins the source's form, page tree,
// outline and named destinations into the fixed objects; Finish writes the
// objects held in memory, the information, and a Flate cross-reference
// stream (W [1 4 2]) with the file end. After Finish the combiner may
// begin a new file.
//
// Sources are never changed: the page selection, the pruning of fields
// whose widgets lie on pages left out and the clearing of signatures work
// on the combiner's own copies of the source's objects.
//
// Failures are thrown as writing-library errors (writer_errors.h). An
// append that fails after its joins began leaves an output that Finish
// refuses ("bad exception"); a failure before that leaves the combiner
// usable.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "pdf/writer/combine/source_copies.h"
#include "pdf/writer/combine/source_object_entry.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/save/combiner_xref_entry.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/pdf_file_writer.h"
#include "pdf/writer/writer_object.h"

class CObjectSerializer;
class CObjectStreamWriter;
class CPdfiumDocument;
class IWriterSink;

class CPdfCombiner {
 public:
  // (done, total) → true to go on.
  using ProgressFunction = std::function<bool(uint64_t, uint64_t)>;
  // Takes the source (or what an earlier filter gave) and the combiner's
  // copies of its objects, and answers the document to use.
  using SourceFilter = std::function<CPdfiumDocument*(CPdfiumDocument*, CSourceCopies&)>;

  CPdfCombiner() = default;
  CPdfCombiner(const CPdfCombiner&) = delete;
  CPdfCombiner& operator=(const CPdfCombiner&) = delete;

  // Opens a new file on `output` ("invalid parameter" without output or
  // serializer); the encryptor may be empty.
  void Begin(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
             DocumentEncryptorHandle encryptor);
  // Appends the pages of `source` whose zero-based numbers `pages` lists
  // (all pages for a null list, a count of 0 or a count equal to the page
  // count), always in the source's own order. False, with nothing written
  // and nothing changed, for a list naming a page at or past the page
  // count. A source's XFA form is left behind; its AcroForm fields are
  // merged. The pages added are counted as found, never as a Count entry
  // claims; a combined count past the integer range is refused ("out of
  // range") before anything is written. `title` (a string object or
  // empty) names the source's outline item and its field group.
  bool AppendDocument(CPdfiumDocument* source, const CWriterObject& title, const uint32_t* pages, uint32_t count,
                      const ProgressFunction& progress);
  // Copies the nine information keys of `info` (a dictionary or empty),
  // calls `beforeWrite` when set, writes the held objects and the
  // cross-reference stream, flushes and closes the output.
  void Finish(const CWriterObject& info, const std::function<void()>& beforeWrite, const ProgressFunction& progress);
  void AddSourceFilter(SourceFilter filter);
  // Writes an XMP metadata stream now and links it from the catalog; an
  // empty source writes nothing.
  void SetMetadata(const DataSourceHandle& data);

  // 0 wraps each source's fields in a new parent field (Doc1, Doc2, ... or
  // the title); 1 puts them straight into the combined field list.
  void SetFlatFields(uint8_t flat) { flatFields_ = flat; }
  uint8_t GetFlatFields() const { return flatFields_; }

  // For tests: the output table and the held objects.
  const std::vector<CCombinerXRefEntry>& GetXRefEntries() const { return xrefEntries_; }
  CWriterObject GetPendingObject(int32_t number) const;

 private:
  // Copying (pdf_combiner_copy.cpp).
  bool IsSkipped(int64_t number) const;
  void MarkUsed(uint32_t number);
  void MarkUsedObjects(CPdfiumDocument* source);
  void AssignNewNumbers();
  CWriterObject MapReference(const CWriterObject& reference) const;
  CWriterObject CopyObject(const CWriterObject& object) const;
  void WriteSourceObjects(CPdfiumDocument* source, const ProgressFunction& progress);
  void CopyStreamObject(CPdfiumDocument* source, uint32_t number);
  void WriteCompressedObject(uint32_t number, CObjectStreamWriter& collector);
  void WritePlainObject(uint32_t number);
  void FlushObjectStream(CObjectStreamWriter& collector);

  // Page selection on the copies (pdf_combiner.cpp).
  // Drops the pages left out from the copies of the tree; answers the
  // number of pages left in it.
  int32_t SelectPages(CPdfiumDocument* source, const std::vector<uint32_t>& selected, int32_t pageCount);

  // Joins (pdf_combiner_joins.cpp).
  void MergeForms(CPdfiumDocument* source, const CWriterObject& title);
  // Hangs the source's page tree, holding `count` pages, under the
  // combined root.
  void MergePageTree(CPdfiumDocument* source, int32_t count);
  void MergeOutlines(CPdfiumDocument* source, const CWriterObject& title);
  void MergeNamedDests(CPdfiumDocument* source);
  // Marks source object `number` as taken over by a join; its new number,
  // or 0 when it has none.
  int32_t TakeOver(uint32_t number);
  int32_t CreateObject();
  CWriterObject NewReferenceTo(uint32_t sourceNumber) const;
  CWriterObject& Pending(int32_t number);
  void PutPending(int32_t number, const CWriterObject& object);

  // The file end (pdf_combiner_xref.cpp).
  void WriteXRefStream(const ProgressFunction& progress);

  void ResetTables();
  bool HasOutput() const { return writer_.GetOutput() && writer_.GetSerializer(); }
  // An output offset as a cross-reference row holds it.
  static uint32_t RowOffset(uint64_t offset);

  CPdfFileWriter writer_;
  std::vector<SourceFilter> sourceFilters_;
  uint32_t nextObjectNumber_ = 0;
  std::vector<CSourceObjectEntry> sourceEntries_;
  std::vector<CCombinerXRefEntry> xrefEntries_;
  std::map<int32_t, CWriterObject> pendingObjects_;
  std::set<int32_t> excludedObjects_;
  uint8_t flatFields_ = 0;
  // Length object number → the one stream that writes it.
  std::map<uint32_t, uint32_t> lengthOwners_;

  // The copies of the source being appended and its first appended page.
  CSourceCopies copies_;
  uint32_t firstPage_ = 0;
  // Whether the current append has begun its joins (an output that then
  // fails cannot be completed).
  bool broken_ = false;
};
