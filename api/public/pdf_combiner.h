#pragma once

// The document combiner (factory slot 6): writes one new PDF from pages of
// loaded documents straight to a host stream. Hosts call the operations by
// position, in this slot order. Header-only: hosts include it.

#include <cstdint>

#include "pdf_progress.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDocument;
class IPdfSecurity;

class IPdfCombiner : public IPdfUnknown {
 public:
  // Slot 5. Starts the new file on `output`; false for a null stream.
  virtual bool Open(IPdfStream* output) = 0;
  // Slot 6. Appends the pages numbered from 1 in `pages` (all pages for a
  // null list or a count of 0 or below); non-zero on success. Pages come out
  // in the source's order; a number outside the document refuses the list.
  virtual uint32_t AppendPages(IPdfDocument* source, const int32_t* pages, int32_t count, IPdfStream* work,
                               IPdfWideString* title, IPdfProgress* progress) = 0;
  // Slot 7. Writes the document information and the end of the file.
  virtual bool Finish() = 0;
  // Slots 8 to 15. Document properties written at Finish; false for null.
  virtual bool SetAuthor(IPdfWideString* value) = 0;
  virtual bool SetCreationDate(IPdfByteString* value) = 0;
  virtual bool SetCreator(IPdfWideString* value) = 0;
  virtual bool SetKeywords(IPdfWideString* value) = 0;
  virtual bool SetModDate(IPdfByteString* value) = 0;
  virtual bool SetProducer(IPdfWideString* value) = 0;
  virtual bool SetSubject(IPdfWideString* value) = 0;
  virtual bool SetTitle(IPdfWideString* value) = 0;
  // Slot 16. As slot 6 with page indexes counted from 0.
  virtual uint32_t AppendPageIndexes(IPdfDocument* source, const uint32_t* indexes, uint32_t count, IPdfStream* work,
                                     IPdfWideString* title, IPdfProgress* progress) = 0;
  // Slot 17. 1 puts each appended document's fields under one new parent
  // field (its title, or Doc1, Doc2, ...); any other value keeps them flat.
  virtual void SetFieldGrouping(int32_t mode) = 0;
  // Slot 18. The security of the file the next Open begins: a loaded
  // document's security object (IPdfDocument slot 12) keeps that
  // document's method, permissions, passwords and file key; one with
  // settings recorded by its SetSecurity, or one made by CreateSecurity,
  // writes those; null, or an object without security, writes the file
  // unencrypted (the default). False, with the former choice kept, when
  // the object cannot encrypt a file.
  virtual bool SetSecurity(IPdfSecurity* security) = 0;
};
