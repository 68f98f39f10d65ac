#include "writers/web/text/text_writer.h"

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "api/layout_page_object.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "writers/ooxml/xml_text.h"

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
// the numbers of its pages; the count of pages written plus one for a page
// that knows no document.
uint64_t SourcePageNumber(const CLayoutPage& page, uint64_t written) {
  const std::shared_ptr<CEnginePage>& engine = page.GetEnginePage();
  const CEngineDocument* document = engine ? engine->GetDocument() : nullptr;
  const int index = document ? document->GetPageIndex(engine.get()) : -1;
  return index >= 0 ? static_cast<uint64_t>(index) + 1 : written + 1;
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
  std::string header = PageHeader(pageCount_, SourcePageNumber(*page, pageCount_));
  if (!WriteBytes(header.data(), header.size())) return false;
  // The paragraphs of the frames in their order; the text of table cells,
  // which lives in the cells' frames, goes in before the first paragraph
  // that begins below the table's top edge (each cell once, rows from the
  // top, cells from the left).
  std::vector<const CTextParagraph*> paragraphs;
  for (const auto& frame : page->items)
    if (frame) CollectParagraphs(*frame, &paragraphs);
  for (const auto& table : page->tables) {
    if (!table || !table->grid || table->grid->rowEdges.size() < 2) continue;
    std::vector<const CTextParagraph*> cells;
    std::set<const CTableCell*> seen;
    for (int32_t row = table->rows - 1; row >= 0; --row) {
      for (int32_t column = 0; column < table->columns; ++column) {
        const CTableCell* cell = table->GetCellAt(row, column);
        if (cell && cell->frame && seen.insert(cell).second) CollectParagraphs(*cell->frame, &cells);
      }
    }
    const float top = page->PageToDeviceRect(table->grid->GetOuterRect()).bottom;
    auto below = std::find_if(paragraphs.begin(), paragraphs.end(), [page, top](const CTextParagraph* p) {
      return page->PageToDeviceRect(p->rect).bottom >= top;
    });
    paragraphs.insert(below, cells.begin(), cells.end());
  }
  for (const CTextParagraph* paragraph : paragraphs)
    if (!WriteParagraph(*paragraph)) return false;
  ++pageCount_;
  return true;
}

void CTextWriter::CollectParagraphs(const CTextFrame& frame, std::vector<const CTextParagraph*>* out) {
  for (const auto& band : frame.bands) {
    if (!band) continue;
    for (const auto& column : band->columns)
      for (const auto& paragraph : column->paragraphs) out->push_back(paragraph.get());
  }
  for (const auto& column : frame.floatingLines)
    for (const auto& paragraph : column->paragraphs) out->push_back(paragraph.get());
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
