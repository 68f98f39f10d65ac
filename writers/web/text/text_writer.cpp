#include "writers/web/text/text_writer.h"

#include <string>

#include "api/layout_page_object.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "writers/ooxml/xml_text.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

std::string PageHeader(uint64_t pageIndex) {
  std::string header;
  if (pageIndex >= 1) header += "\f\r\n";
  header += std::string(53, '-') + " Page " + std::to_string(pageIndex + 1) + " " + std::string(53, '-') + kLineEnd;
  return header;
}

}  // namespace

bool CTextWriter::Open(IPdfWideString*) {
  pageCount_ = 0;
  return true;
}

bool CTextWriter::SetOutputStream(IOutputStreamHolder* holder) {
  if (!holder) return false;
  stream_ = PdfRef<IPdfStream>(holder->GetStream());
  return stream_ && WriteBytes(kByteOrderMark, 3);
}

bool CTextWriter::Save(void*) {
  stream_.Reset();
  return true;
}

bool CTextWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  return layout ? WritePageInternal(layout) : false;
}

bool CTextWriter::WritePageInternal(CLayoutPage* page) {
  if (!stream_ || !page) return false;
  std::string header = PageHeader(pageCount_);
  if (!WriteBytes(header.data(), header.size())) return false;
  for (const auto& frame : page->items) {
    if (!frame) continue;
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (const auto& column : band->columns)
        for (const auto& paragraph : column->paragraphs)
          if (!WriteParagraph(*paragraph)) return false;
    }
    for (const auto& column : frame->floatingLines)
      for (const auto& paragraph : column->paragraphs)
        if (!WriteParagraph(*paragraph)) return false;
  }
  ++pageCount_;
  return true;
}

bool CTextWriter::WriteParagraph(const CTextParagraph& paragraph) {
  for (const auto& line : paragraph.lines) {
    for (const auto& word : line->words) {
      if (!word) continue;
      // Unpaired surrogates are left out, so the file stays valid UTF-8.
      std::string text = WideToXmlUtf8(word->text);
      text += ' ';
      if (!WriteBytes(text.data(), text.size())) return false;
    }
  }
  return WriteBytes(kLineEnd, 2);
}

bool CTextWriter::WriteBytes(const void* bytes, size_t count) {
  return stream_->Write(bytes, count) == count;
}

IDocumentObject* NewTextWriter() { return NewWebWriter<CTextWriter>(); }
