#pragma once

// CXRefEntry: one object number of a document as its cross-reference
// section sees it: the object, what the parsed file says of it (free, in
// the file, in an object stream) and whether an update must write it.

#include <cstdint>

#include "pdf/writer/writer_object.h"

class CPdfiumDocument;

class CXRefEntry {
 public:
  CXRefEntry() = default;
  CXRefEntry(CPdfiumDocument* document, uint32_t number) : document_(document), number_(number) {}

  CPdfiumDocument* GetDocument() const { return document_; }
  uint32_t GetNumber() const { return number_; }
  // Always 0.
  uint32_t GetGeneration() const { return 0; }
  // A view on the object (void when there is none; empty without a
  // document).
  CWriterObject GetObject() const;
  // 'f' free, 'n' stored in the file, 'o' stored in an object stream, from
  // the parsed cross-reference (an object stream itself counts as 'n');
  // without a parsed entry 'n' when the document knows the object; -1
  // without a document, for a number beyond the last one, or an unknown
  // type.
  int GetType() const;
  // The parsed cross-reference value: the file offset of an object stored
  // in the file, the object stream's number for a compressed one. Read on
  // first use and cached in this entry; -1 without a document or parser or
  // for a number the parsed table does not reach.
  int64_t GetOffset();
  // True when an incremental update must write the object: it is missing
  // or modified, or the parsed cross-reference marks it free although it
  // exists.
  bool NeedsWriting() const;

  void Swap(CXRefEntry& other);

 private:
  CPdfiumDocument* document_ = nullptr;
  uint32_t number_ = 0;
  int64_t offset_ = -1;
};
