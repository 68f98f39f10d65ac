#pragma once

// CPageObjectArchiveReadContext: reads the records of an archive one after
// the other into new page objects for a holder (the page or form whose
// document and resources receive what they need). The object records read
// go into the context's own list, so a record can refer by number to an
// object an earlier record carried in full. Reading stops at the first
// record that cannot be read: the rest of the buffer is left unread.
//
// AdoptReadObjects ends a stretch of records, where the writer adopted
// (CPageObjectArchiveWriteContext::AdoptWrittenObjects), or between
// archives written apart and joined: every object read so far moves out of
// the reading list into the kept list as a new indirect object, and the
// numbers the records that follow use are theirs afresh.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdf/model/object_cloner.h"
#include "pdf/model/page_object_archive_reader.h"
#include "platform/pdf/object/pdfium_object_list.h"

class CPdfiumPageObject;
class CPdfiumPageObjects;

class CPageObjectArchiveReadContext {
 public:
  // A reader of `size` bytes at `data` (not owned, kept alive by the
  // caller) for `holder`.
  CPageObjectArchiveReadContext(CPdfiumPageObjects* holder, const uint8_t* data, size_t size);
  CPageObjectArchiveReadContext(const CPageObjectArchiveReadContext&) = delete;
  CPageObjectArchiveReadContext& operator=(const CPageObjectArchiveReadContext&) = delete;

  // The next record's page object (the caller inserts it); null at the end,
  // without a holder, or once a record could not be read.
  std::unique_ptr<CPdfiumPageObject> Read();
  // Moves the objects read so far into the kept list; returns how many.
  size_t AdoptReadObjects();

  bool AtEnd() const { return stopped_ || reader_.GetRemaining() == 0; }
  CPageObjectArchiveReader* GetReader() { return &reader_; }
  CPdfiumObjectList* GetObjectList() { return &records_; }
  const CPdfiumObjectList& GetKeptObjects() const { return kept_; }

 private:
  CPdfiumObjectList records_;
  CPdfiumObjectList kept_;
  CloneNumberMap map_;
  CPageObjectArchiveReader reader_;
  bool stopped_ = false;
};
