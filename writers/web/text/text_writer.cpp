#include "writers/web/text/text_writer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/reading_order.h"
#include "layout/extract/word_joining.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "layout/model/text_paragraph.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/text/text_page_ahead.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

// The separator of the `written`-th page (from 0), headed with its page
// number from 1.
std::string PageHeader(uint64_t written, uint64_t number) {
  std::string header;
  if (written >= 1) header += "\f\r\n";
  header += std::string(53, '-') + " Page " + std::to_string(number) + " " + std::string(53, '-') + kLineEnd;
  return header;
}

// The page's number in its document (from 1), so that a page range keeps
// the numbers of its pages; 0 for a page that knows no document (the
// writer then counts it as the pages written plus one).
uint64_t SourcePageNumber(const CLayoutPage& page) {
  const std::shared_ptr<CEnginePage>& engine = page.GetEnginePage();
  const CEngineDocument* document = engine ? engine->GetDocument() : nullptr;
  const int index = document ? document->GetPageIndex(engine.get()) : -1;
  return index >= 0 ? static_cast<uint64_t>(index) + 1 : 0;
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

void CTextWriter::PreparePage(CLayoutPage& page) const {
  auto prepared = std::make_unique<CTextPageAhead>();
  ParagraphBytes(page, prepared.get());
  page.writerAhead = std::move(prepared);
}

bool CTextWriter::WritePageInternal(CLayoutPage* page) {
  if (!stream_ || !page) return false;
  CTextPageAhead made;
  const CTextPageAhead* prepared = dynamic_cast<const CTextPageAhead*>(page->writerAhead.get());
  if (!prepared) {
    ParagraphBytes(*page, &made);
    prepared = &made;
  }
  const uint64_t number = prepared->number != 0 ? prepared->number : pageCount_ + 1;
  std::string header = PageHeader(pageCount_, number);
  if (!WriteBytes(header.data(), header.size())) return false;
  for (const std::string& paragraph : prepared->paragraphs)
    if (!WriteBytes(paragraph.data(), paragraph.size())) return false;
  ++pageCount_;
  return true;
}

void CTextWriter::ParagraphBytes(const CLayoutPage& page, CTextPageAhead* out) {
  out->number = SourcePageNumber(page);
  for (const ReadingParagraph& read : ParagraphsInReadingOrder(page))
    out->paragraphs.push_back(ParagraphText(page, *read.paragraph, read.rotation));
}

std::string CTextWriter::ParagraphText(const CLayoutPage& page, const CTextParagraph& paragraph, int32_t rotation) {
  // Words of a line go together as they stand on the page: a blank where
  // they lie a word space apart. Lines of the paragraph run on with a
  // blank, a word split at a line-end hyphen is joined again.
  std::wstring text;
  const CTextWord* previous = nullptr;
  bool lineStart = false;
  for (const auto& line : paragraph.lines) {
    lineStart = true;
    for (const auto& word : line->words) {
      if (!word) continue;
      std::wstring piece = word->text;
      if (previous) {
        if (!lineStart) {
          if (NeedsBlankBetween(*previous, *word, WordGapAlongLine(page, rotation, *previous, *word))) text += L' ';
        } else if (EndsInSplittingHyphen(*previous, *word)) {
          text.pop_back();
        } else if (!JoinsAcrossLineBreak(*previous, *word) && !text.empty() && text.back() != L' ') {
          text += L' ';
        }
      }
      text += piece;
      previous = word.get();
      lineStart = false;
    }
  }
  // Unpaired surrogates are left out, so the file stays valid UTF-8.
  std::string bytes = WideToXmlUtf8(text);
  if (previous) bytes += ' ';
  bytes += kLineEnd;
  return bytes;
}

bool CTextWriter::WriteBytes(const void* bytes, size_t count) {
  return stream_->Write(bytes, count) == count;
}

IDocumentObject* NewTextWriter() { return NewWebWriter<CTextWriter>(); }
