/*
 * Connects the writer's slots to document_, which holds the package and does the export. Open
 * comes first, then the pages, then Save; the slots that export or close run inside guards, so an
 * exception does not leave them.
 */
#include "writers/docx/docx_writer.h"

#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_body.h"

bool CDocxWriter::Open(IPdfWideString* path) { return OpenDocument(path); }

// Leaves the body on the page itself, where the document's WritePage later picks it up; the
// writer's own state is untouched.
void CDocxWriter::PreparePage(CLayoutPage& page) const { page.writerAhead = CDocxPageBody::Build(page); }

bool CDocxWriter::Save(void*) { return SavePackage(); }

bool CDocxWriter::WritePage(IPdfUnknown* page, void* reserved) {
  return GuardedSlot(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout, reserved);
      },
      false);
}


bool CDocxWriter::WritePageInternal(CLayoutPage* page, void*) {
  // Guarded again, because this slot can also be called without going through WritePage.
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CDocxPackage* CDocxWriter::GetDocument() { return document_.GetPackage(); }

void CDocxWriter::CloseDocument() {
  // Reads properties_ at this moment, so properties set later do not reach the package.
  Quietly([&] { document_.Close(properties_); });
}

IDocumentObject* NewDocxWriter() { return NewPackageWriter<CDocxWriter>(); }
