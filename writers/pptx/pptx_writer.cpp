#include "writers/pptx/pptx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "layout/model/layout_page_object.h"
#include "writers/pptx/pptx_package.h"

bool CPptxWriter::Open(IPdfWideString* path) {
  if (!path) return false;
  return GuardedSlot(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CPptxWriter::Save(void*) {
  return GuardedSlot(
      [&] {
        CPptxPackage* package = GetDocument();
        if (!package || !GetStream()) return false;
        CloseDocument();
        return package->SaveToStream(this);
      },
      false);
}

bool CPptxWriter::WritePage(IPdfUnknown* page, void*) {
  return GuardedSlot(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout);
      },
      false);
}


bool CPptxWriter::WritePageInternal(CLayoutPage* page) {
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CPptxPackage* CPptxWriter::GetDocument() { return document_.GetPackage(); }

void CPptxWriter::CloseDocument() {
  try {
    document_.Close(properties_);
  } catch (...) {
  }
}

IDocumentObject* NewPptxWriter() {
  IDocumentObject* writer = new (std::nothrow) CPptxWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
