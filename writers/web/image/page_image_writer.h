#pragma once

// CNoOutputWriter (document object type 6): accepts everything, writes
// nothing; Open and SetOutputStream answer false to tell that it has no
// output of its own.
//
// CPageImageWriter (type 7): every picture element of a laid-out page goes
// to the host as an encoded image, one output stream per picture, in list
// order, in the image type set last (0 BMP, 1 JPEG, 2 PNG, 3 GIF, 4 TIFF;
// BMP until set). A page fails (false, nothing thrown) when the writer has
// no stream holder, a stream cannot be opened or a picture cannot encode
// itself; pictures written before stay written.

#include <cstdint>

#include "api/public/document_writer.h"
#include "api/public/pdf_ref.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;

// The writer without output: its first writer-specific operation.
class INoOutputWriter : public IDocumentWriter {
 public:
  // Slot 18. Does nothing; false.
  virtual bool WritePageInternal(CLayoutPage* page) = 0;
};

class CNoOutputWriter final : public CWebWriterBase<INoOutputWriter> {
 public:
  uint32_t GetType() override { return 6; }
  // Needs nothing: no fonts, no drawing, no pictures.
  WriterCapabilities Capabilities() override { return NoWriterCapabilities(); }
  bool Open(IPdfWideString*) override { return false; }
  bool SetOutputStream(IOutputStreamHolder*) override { return false; }
  bool Save(void*) override { return true; }
  // False for every page.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool WritePageInternal(CLayoutPage*) override { return false; }

 private:
  ~CNoOutputWriter() override = default;
};

class CPageImageWriter final : public CWebWriterBase<IPageImageWriter> {
 public:
  uint32_t GetType() override { return 7; }
  // No fonts; the pages drawn, their pictures encoded in the image type
  // set last (none for a type past TIFF).
  WriterCapabilities Capabilities() override;
  // Ignores the path; true.
  bool Open(IPdfWideString*) override { return true; }
  // Keeps `holder` in place of the one kept before; true when one is kept.
  bool SetOutputStream(IOutputStreamHolder* holder) override;
  // Releases the holder; true.
  bool Save(void*) override;
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool SetImageType(uint32_t type) override {
    type_ = type;
    return true;
  }
  uint32_t GetImageType() override { return type_; }

  // Writes every picture of `page`; true for a page without pictures.
  bool WriteImages(CLayoutPage* page);

 private:
  ~CPageImageWriter() override = default;

  PdfRef<IOutputStreamHolder> holder_;
  uint32_t type_ = 0;
};

// New writers for the document-object factory; null with the last error
// 0x8007000e when they cannot be allocated.
IDocumentObject* NewNoOutputWriter();
IDocumentObject* NewPageImageWriter();
