#pragma once

// CPageObjectArchiveWriteContext: writes several page objects into one
// archive, one record after the other. The copies the records carry
// (fonts, colour spaces, images, patterns, forms, soft masks) go into the
// context's own object list through one number map, so an object that
// several records need is written in full once and by its number after
// that, and a state shared by consecutive objects is written once. A
// record that cannot be written leaves the bytes and the writer's memories
// as they were.
//
// AdoptWrittenObjects ends a stretch of records: the objects the writer
// remembers as written move into the context's list of kept objects and
// the writer forgets them, so the records that follow write what they need
// in full again. A reader of the archive adopts at the same places
// (CPageObjectArchiveReadContext::AdoptReadObjects).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdf/model/object_cloner.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/object/pdfium_object_list.h"

class CPdfiumPageObject;

class CPageObjectArchiveWriteContext {
 public:
  CPageObjectArchiveWriteContext() = default;
  CPageObjectArchiveWriteContext(const CPageObjectArchiveWriteContext&) = delete;
  CPageObjectArchiveWriteContext& operator=(const CPageObjectArchiveWriteContext&) = delete;

  // Appends the record of `object`; false (nothing appended) without an
  // object or when a part cannot be written.
  bool Write(const CPdfiumPageObject* object);
  // Moves the objects written so far into the kept list; returns how many.
  size_t AdoptWrittenObjects();

  const std::vector<uint8_t>& GetBuffer() const { return writer_.GetBuffer(); }
  std::vector<uint8_t> TakeBuffer() { return writer_.TakeBuffer(); }
  CPageObjectArchiveWriter* GetWriter() { return &writer_; }
  // The copies written records refer to, and the ones kept after adoption.
  CPdfiumObjectList* GetObjectList() { return &copies_; }
  const CPdfiumObjectList& GetKeptObjects() const { return kept_; }

 private:
  CPdfiumObjectList copies_;
  CPdfiumObjectList kept_;
  CloneNumberMap map_;
  CPageObjectArchiveWriter writer_;
};
