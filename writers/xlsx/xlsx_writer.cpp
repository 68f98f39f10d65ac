/*
 * Forwards the writer's slots to document_, which holds the state of the conversion. Work on pages
 * and on the save runs inside GuardedSlot, whose last argument is the answer when something is
 * thrown.
 */
#include "writers/xlsx/xlsx_writer.h"

#include "layout/model/layout_page_object.h"
#include "writers/xlsx/xlsx_package.h"

bool CXlsxWriter::Open(IPdfWideString* path) { return path && OpenDocument(path); }

bool CXlsxWriter::Save(void*) {
  return GuardedSlot([&] { return document_.Save(this); }, false);
}

bool CXlsxWriter::WritePage(IPdfUnknown* page, void*) {
  return GuardedSlot(
      [&] {
        // An object without a laid-out page gives null here and the slot answers false without
        // reaching the document.
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout);
      },
      false);
}


bool CXlsxWriter::SetSheetMode(uint32_t mode) {
  return GuardedSlot(
      [&] {
        document_.SetSheetMode(mode);
        return true;
      },
      false);
}

bool CXlsxWriter::WritePageInternal(CLayoutPage* page) {
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CXlsxPackage* CXlsxWriter::GetDocument() { return document_.GetPackage(); }

void CXlsxWriter::PreparePage(CLayoutPage& page) const { document_.PreparePage(page); }

bool CXlsxWriter::PreparedPageStandsAlone() const { return document_.PreparesSheets(); }

void CXlsxWriter::CloseDocument() {
  // There is no result to report a failure with, so nothing is returned.
  Quietly([&] { document_.Close(); });
}

IDocumentObject* NewXlsxWriter() { return NewPackageWriter<CXlsxWriter>(); }
