#include "writers/docx/docx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "layout/model/layout_page_object.h"
#include "writers/docx/docx_package.h"

bool CDocxWriter::Open(IPdfWideString* path) {
  return GuardedSlot(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CDocxWriter::Save(void*) {
  return GuardedSlot(
      [&] {
        CDocxPackage* package = GetDocument();
        if (!package || !GetStream()) return false;
        CloseDocument();
        return package->SaveToStream(this);
      },
      false);
}

bool CDocxWriter::WritePage(IPdfUnknown* page, void* reserved) {
  return GuardedSlot(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout, reserved);
      },
      false);
}


bool CDocxWriter::WritePageInternal(CLayoutPage* page, void*) {
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CDocxPackage* CDocxWriter::GetDocument() { return document_.GetPackage(); }

void CDocxWriter::CloseDocument() {
  try {
    document_.Close(properties_);
  } catch (...) {
  }
}

IDocumentObject* NewDocxWriter() {
  IDocumentObject* writer = new (std::nothrow) CDocxWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
