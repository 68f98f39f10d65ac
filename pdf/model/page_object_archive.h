#pragma once

// CPageObjectArchive: one page object as a byte record, written from a page
// or form and read back into a page or form, possibly of another document.
// The record: "PageObjData", the object's state record, its general-state
// objects (soft mask, transfer function, black generation, undercolour
// removal, halftone), its font, its colours with their colour spaces and
// patterns, and the data of its kind (characters; the image, shading or
// form stream). PDF objects travel as named object records: a tag, then
// the object record of a deep copy. Read back, they are copied into the
// holder's document and registered in its resources.
//
// A colour with more than 15 components, or a pattern colour without its
// pattern, fails the record: the format cannot carry it faithfully.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/model/object_cloner.h"

class CPageObjectArchiveReader;
class CPageObjectArchiveWriter;
class CPdfiumObjectList;
class CPdfiumPageObject;
class CPdfiumPageObjects;

class CPageObjectArchive {
 public:
  // A transfer for `holder` (the page or form receiving a loaded object;
  // may be null for saving) and `object` (the object to save; not owned).
  CPageObjectArchive(CPdfiumPageObjects* holder, CPdfiumPageObject* object);
  ~CPageObjectArchive();
  CPageObjectArchive(const CPageObjectArchive&) = delete;
  CPageObjectArchive& operator=(const CPageObjectArchive&) = delete;

  // Appends the record of the page object to `buffer` (`map`, null for one
  // of this call, numbers the copies). False, with nothing appended,
  // without an object or when a part cannot be written.
  bool Save(std::vector<uint8_t>* buffer, CloneNumberMap* map = nullptr);
  // Reads one record from `size` bytes at `data` into a new page object of
  // the holder's document, whose resources receive what it needs. False
  // without a holder or when the record cannot be read (what was read is
  // dropped).
  bool Load(const uint8_t* data, size_t size, CloneNumberMap* map = nullptr);

  // The object loaded last (owned by the transfer until taken).
  CPdfiumPageObject* GetObject() const;
  std::unique_ptr<CPdfiumPageObject> TakeObject();

 private:
  CPdfiumPageObjects* holder_;
  CPdfiumPageObject* source_;
  std::unique_ptr<CPdfiumPageObject> loaded_;
};

// The record writer and reader, for callers that put several page objects
// into one writer (its state and object memories then span the sequence):
// `holderList` receives the copies written, `map` numbers them.
bool WritePageObject(CPageObjectArchiveWriter* writer, const CPdfiumPageObject* object,
                     CPdfiumObjectList* holderList, CloneNumberMap* map);
// Reads one record into a new page object for the reader's holder; null
// when it cannot be read.
std::unique_ptr<CPdfiumPageObject> ReadPageObject(CPageObjectArchiveReader* reader, CloneNumberMap* map);
