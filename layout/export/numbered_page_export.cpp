/*
 * Exports each page through a fresh CPageExporter and carries the picture number over in
 * nextPicture_.
 */
#include "layout/export/numbered_page_export.h"

#include "layout/export/page_exporter.h"

bool CNumberedPageExport::ExportPage(const std::shared_ptr<ILayoutTarget>& target, const std::wstring& mediaFolder,
                                     CLayoutPage* page) {
  auto exporter = std::make_shared<CPageExporter>(target, mediaFolder, nextPicture_);
  const bool exported = exporter->ExportPage(page);
  // Taken over after a failed page too.
  nextPicture_ = exporter->GetPictureNumber();
  return exported;
}
