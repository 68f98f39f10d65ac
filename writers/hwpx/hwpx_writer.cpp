/*
 * Routes the writer slots to the base class and to the document state. A page object is first
 * unwrapped to its laid-out page, then takes the same path as a direct WritePageInternal call.
 * Closing hands the collected properties to the document.
 */
#include "writers/hwpx/hwpx_writer.h"

#include "layout/model/layout_page_object.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

bool CHwpxWriter::Open(IPdfWideString* path) { return path && OpenDocument(path); }

bool CHwpxWriter::Save(void*) { return SavePackage(); }

bool CHwpxWriter::WritePage(IPdfUnknown* page, void*) {
  return GuardedSlot(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        // An object that yields no laid-out page gives false and leaves the document untouched.
        return layout && WritePageInternal(layout);
      },
      false);
}

bool CHwpxWriter::WritePageInternal(CLayoutPage* page) {
  return GuardedSlot([&] { return document_.WritePage(page); }, false);
}

CHwpxPackage* CHwpxWriter::GetDocument() { return document_.GetPackage(); }

void CHwpxWriter::CloseDocument() {
  Quietly([&] { document_.Close(properties_); });
}

IDocumentObject* NewHwpxWriter() { return NewPackageWriter<CHwpxWriter>(); }

}  // namespace hwpx
