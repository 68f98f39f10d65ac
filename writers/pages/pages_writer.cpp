/*
 * Forwards the writer slots to the document state, with page export and closing run inside guards
 * so that an exception does not reach the caller.
 */
#include "writers/pages/pages_writer.h"

#include "layout/model/layout_page_object.h"
#include "writers/pages/pages_package.h"

namespace pages {

// A null path is answered here and never reaches OpenDocument.
bool CPagesWriter::Open(IPdfWideString* path) { return path && OpenDocument(path); }

bool CPagesWriter::Save(void*) { return SavePackage(); }

bool CPagesWriter::WritePage(IPdfUnknown* page, void*) {
  return GuardedSlot(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        // A null layout ends the call with false before the exporter is reached.
        return layout && WritePageInternal(layout);
      },
      false);
}

bool CPagesWriter::WritePageInternal(CLayoutPage* page) {
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CPagesPackage* CPagesWriter::GetDocument() { return document_.GetPackage(); }

void CPagesWriter::CloseDocument() {
  Quietly([&] { document_.Close(); });
}

IDocumentObject* NewPagesWriter() { return NewPackageWriter<CPagesWriter>(); }

}  // namespace pages
