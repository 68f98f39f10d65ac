#pragma once

// The writer interface through which the conversion driver hands laid-out
// pages to an output format, and the output-stream holder it passes in.
// Header-only and public, so that hosts and every writer folder can use it.

#include <cstdint>

#include "document_object_factory.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// Hands a writer its output stream. Slots after the COM base: 5 GetStream.
class IOutputStreamHolder : public IPdfUnknown {
 public:
  // Slot 5. Opens the conversion's output file anew (truncating it) and
  // returns a stream over it with one reference for the caller; null when
  // the file cannot be opened.
  virtual IPdfStream* GetStream() = 0;
};

// An output format as the conversion driver calls it. Slot 5 (GetType) comes
// from IDocumentObject; the writer's own operations follow from slot 6.
class IDocumentWriter : public IDocumentObject {
 public:
  // Slot 6. Prepares the document for the folder or file `path`; false when
  // it cannot.
  virtual bool Open(IPdfWideString* path) = 0;
  // Slot 7. True when the writer obtained (and kept) an output stream from
  // the holder.
  virtual bool SetOutputStream(IOutputStreamHolder* holder) = 0;
  // Slot 8. Finishes the document and writes it out; false when that failed.
  // The argument is reserved (null from the driver).
  virtual bool Save(void* reserved) = 0;
  // Slot 9. Adds one page object made by the page source; false when the
  // page could not be added or the object is of another kind. The second
  // argument is reserved (null from the driver).
  virtual bool WritePage(IPdfUnknown* page, void* reserved) = 0;
  // Slots 10 to 17. Document properties, copied into the writer; null clears
  // the stored value. The driver ignores the results.
  virtual bool SetTitle(IPdfWideString* text) = 0;
  virtual bool SetAuthor(IPdfWideString* text) = 0;
  virtual bool SetSubject(IPdfWideString* text) = 0;
  virtual bool SetKeywords(IPdfWideString* text) = 0;
  virtual bool SetCreator(IPdfWideString* text) = 0;
  virtual bool SetProducer(IPdfWideString* text) = 0;
  // A PDF date string.
  virtual bool SetCreationDate(IPdfByteString* date) = 0;
  virtual bool SetModDate(IPdfByteString* date) = 0;
  // Writer-specific operations follow from slot 18.
};

// The spreadsheet writers (xlsx, Excel 97).
class ISpreadsheetWriter : public IDocumentWriter {
 public:
  // Slot 18. 1 one sheet per page, 0 one sheet for the whole document.
  virtual bool SetSheetMode(uint32_t mode) = 0;
};

// The EPUB writer.
class IEpubWriter : public IDocumentWriter {
 public:
  // Slot 18. The cover image read from `stream`; format 1 PNG, else JPEG.
  virtual bool SetCoverImage(IPdfStream* stream, uint32_t format) = 0;
};

// The page-image writer: every picture of a page goes to its own stream.
class IPageImageWriter : public IDocumentWriter {
 public:
  // Slot 18. 0 BMP, 1 JPEG, 2 PNG, 3 GIF, 4 TIFF.
  virtual bool SetImageType(uint32_t type) = 0;
  // Slot 19. The type set last (0 when none was set).
  virtual uint32_t GetImageType() = 0;
};
