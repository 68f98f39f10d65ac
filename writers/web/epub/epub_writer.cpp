/*
 * Takes an EPUB book from opening to the finished zip. Open comes first, as it makes the sink and
 * the book that the later calls need; pages and the cover go into the book, and Save zips it into
 * the sink. Exceptions thrown while a page is written or the book is saved come back as false.
 */
#include "writers/web/epub/epub_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "api/public/pdf_ref.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/html/html_page_markup.h"

bool CEpubWriter::Open(IPdfWideString* folder) {
  if (!folder) return false;
  sink_ = std::make_shared<CWriterOutputSink>();
  std::wstring path;
  CDocumentProperties::Store(&path, folder);
  // Assignment alone would release the old book only after Create had already made the new one.
  book_.reset();
  book_ = CEpubBook::Create(path);
  return static_cast<bool>(book_);
}

bool CEpubWriter::SetOutputStream(IOutputStreamHolder* holder) {
  if (!holder) return false;
  PdfRef<IPdfStream> stream(holder->GetStream());
  // The sink exists only after Open, and another Open replaces it, so the stream must then be set
  // again.
  if (!sink_ || !stream) return false;
  sink_->SetStream(stream.Get());
  return true;
}

bool CEpubWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  return layout ? WritePageInternal(layout) : false;
}

bool CEpubWriter::WritePageInternal(CLayoutPage* page) {
  if (!book_ || !page) return false;
  try {
    return book_->WritePage(*page);
  } catch (...) {
    return false;
  }
}

bool CEpubWriter::SetCoverImage(IPdfStream* stream, uint32_t format) {
  if (!stream || !book_) return false;
  const std::wstring path = book_->AddCoverImage(format == 1);
  if (path.empty()) return false;
  int fd = open(WideToXmlUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = stream->Seek(0, kPdfSeekStart) != -1;
  std::vector<char> block(1024);
  while (ok) {
    const uint64_t count = stream->Read(block.data(), block.size());
    if (count == 0) break;
    // A count above the block's 1024 bytes is taken as a failed read; a short write ends the copy
    // too.
    if (count > block.size() || write(fd, block.data(), count) != static_cast<ssize_t>(count)) ok = false;
  }
  // close stands first in the test, so the descriptor is released after a failed copy as well.
  return close(fd) == 0 && ok;
}

bool CEpubWriter::Save(void*) {
  if (!book_) return false;
  try {
    book_->WriteMetadata(properties_);
    return book_->ZipBook(sink_.get());
  } catch (...) {
    return false;
  }
}

void CEpubWriter::PreparePage(CLayoutPage& page) const {
  page.writerAhead = CHtmlPageMarkup::Build(page, true);
}

IDocumentObject* NewEpubWriter() { return NewWebWriter<CEpubWriter>(); }
