#include "writers/pptx/pptx_writer.h"

#include "layout/model/layout_page_object.h"
#include "writers/pptx/pptx_package.h"

bool CPptxWriter::Open(IPdfWideString* path) { return path && OpenDocument(path); }

bool CPptxWriter::Save(void*) { return SavePackage(); }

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

void CPptxWriter::PreparePage(CLayoutPage& page) const { document_.PreparePage(page); }

bool CPptxWriter::PreparedPageStandsAlone() const { return document_.PreparesSlides(); }

CPptxPackage* CPptxWriter::GetDocument() { return document_.GetPackage(); }

void CPptxWriter::CloseDocument() {
  Quietly([&] { document_.Close(properties_); });
}

IDocumentObject* NewPptxWriter() { return NewPackageWriter<CPptxWriter>(); }
