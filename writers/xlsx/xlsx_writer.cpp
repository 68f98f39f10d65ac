#include "writers/xlsx/xlsx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "layout/model/layout_page_object.h"
#include "writers/xlsx/xlsx_package.h"

bool CXlsxWriter::Open(IPdfWideString* path) {
  if (!path) return false;
  return GuardedSlot(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CXlsxWriter::Save(void*) {
  return GuardedSlot([&] { return document_.Save(this); }, false);
}

bool CXlsxWriter::WritePage(IPdfUnknown* page, void*) {
  return GuardedSlot(
      [&] {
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

void CXlsxWriter::CloseDocument() {
  try {
    document_.Close();
  } catch (...) {
  }
}

IDocumentObject* NewXlsxWriter() {
  IDocumentObject* writer = new (std::nothrow) CXlsxWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
