#include "convert/running_line_scan.h"

#include "api/public/document_object_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/pdf_page_source.h"
#include "convert/temp_folder.h"
#include "layout/export/running_line_finder.h"
#include "layout/model/layout_page_object.h"
#include "pdf/api/pdf_document.h"

std::map<int32_t, std::vector<CRunningLine>> ScanRunningLines(const CPdfPageSource& settingsFrom,
                                                              CPdfDocument& document,
                                                              const std::vector<int32_t>& pages) {
  if (pages.size() < 3) return {};
  std::shared_ptr<CTempFolder> folder = MakeWorkFolder();
  if (!folder->Exists()) return {};
  PdfRef<CPdfPageSource> source(settingsFrom.CopyFor(&document, folder->Path()));
  if (!source) return {};
  source->SetOutputType(kDocumentObjectText);
  CRunningLineFinder finder;
  for (int32_t pageNumber : pages) {
    PdfRef<ILayoutPageObject> page;
    try {
      page = PdfRef<ILayoutPageObject>(source->GetPage(pageNumber - 1, nullptr));
    } catch (...) {
      page.Reset();
    }
    CLayoutPage* layout = page ? GetLayoutPage(page.Get()) : nullptr;
    if (layout) {
      finder.AddPage(pageNumber, *layout);
    } else {
      finder.CountPage();
    }
  }
  return finder.Find();
}
