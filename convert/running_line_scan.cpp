#include "convert/running_line_scan.h"

#include <utility>

#include "api/public/document_object_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/pdf_page_source.h"
#include "convert/temp_folder.h"
#include "layout/export/running_line_finder.h"
#include "layout/export/running_line_rows.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "hostapi/document/pdf_document.h"

namespace {

// Shows `page` to `finder`, or counts it when it was not laid out. A page
// its lane read for the pass shows the rows read there.
void ShowPage(CRunningLineFinder& finder, int32_t pageNumber, ILayoutPageObject* page) {
  CLayoutPage* layout = page ? GetLayoutPage(page) : nullptr;
  if (!layout) {
    finder.CountPage();
  } else if (auto* read = dynamic_cast<CRunningLineRows*>(layout->writerAhead.get())) {
    finder.AddRows(std::move(read->rows));
  } else {
    finder.AddPage(pageNumber, *layout);
  }
}

}  // namespace

std::map<int32_t, std::vector<CRunningLine>> ScanRunningLines(const CPdfPageSource& settingsFrom,
                                                              CPdfDocument& document,
                                                              const std::vector<int32_t>& pages,
                                                              CPageLayoutPool* pool, size_t* fromPool) {
  if (fromPool) *fromPool = 0;
  if (pages.size() < 3) return {};
  CRunningLineFinder finder;
  size_t shown = 0;
  if (pool) {
    for (; shown < pages.size(); ++shown) {
      CPooledPage pooled = pool->Take(pages[shown]);
      // No lane left: the rest are laid out here.
      if (!pooled.available) break;
      ShowPage(finder, pages[shown], pooled.page.Get());
      if (fromPool) *fromPool = shown + 1;
    }
    if (shown == pages.size()) return finder.Find();
  }
  std::shared_ptr<CTempFolder> folder = MakeWorkFolder();
  if (!folder->Exists()) return {};
  PdfRef<CPdfPageSource> source(settingsFrom.CopyFor(&document, folder->Path()));
  if (!source) return {};
  source->SetOutputType(kDocumentObjectText);
  // Pages the pool laid out count as done.
  if (shown > 0) source->SetPagesDone(static_cast<uint32_t>(shown));
  for (; shown < pages.size(); ++shown) {
    const int32_t pageNumber = pages[shown];
    PdfRef<ILayoutPageObject> page;
    try {
      page = PdfRef<ILayoutPageObject>(source->GetPage(pageNumber - 1, nullptr));
    } catch (...) {
      page.Reset();
    }
    ShowPage(finder, pageNumber, page.Get());
  }
  return finder.Find();
}
