#pragma once

// CEpubWriter (document object type 4): an EPUB 2 book zipped into the
// host's stream. Open makes the book's own folder; pages, background
// images and the cover go into it as they come; Save writes the package
// documents and zips the folder; releasing the writer removes the folder.

#include <memory>

#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/web/epub/epub_book.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;

class CEpubWriter final : public CWebWriterBase<IEpubWriter>, public IAheadPageWriter {
 public:
  uint32_t GetType() override { return 4; }
  // The pictures cut from the pages as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
  // A new sink and a new book below `folder` (the earlier book released
  // first); false for null or when no book can be made.
  bool Open(IPdfWideString* folder) override;
  // The holder's stream into the sink; false without a sink or a stream.
  bool SetOutputStream(IOutputStreamHolder* holder) override;
  // The metadata, the package files and the zip into the stream; true when
  // all of it went out.
  bool Save(void*) override;
  // False for an object that holds no laid-out page, without a book, and
  // when the page could not be written (its markup does not parse).
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  // The cover copied from `stream` (format 1 PNG, else JPEG); false
  // without a stream or book, or when the cover file cannot be written.
  bool SetCoverImage(IPdfStream* stream, uint32_t format) override;
  bool WritePageInternal(CLayoutPage* page);

  // The page's markup (inline, CHtmlPageMarkup) built ahead on the
  // caller's thread.
  void PreparePage(CLayoutPage& page) const override;

  const std::shared_ptr<CEpubBook>& Book() const { return book_; }

 private:
  ~CEpubWriter() override = default;

  std::shared_ptr<CWriterOutputSink> sink_;
  std::shared_ptr<CEpubBook> book_;
};

IDocumentObject* NewEpubWriter();
