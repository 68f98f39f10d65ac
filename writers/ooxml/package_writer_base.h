#pragma once

// The part the zip-producing writers (docx, pptx, xlsx) share: the
// reference count, the document properties and the output sink, with the
// slot that keeps the host's output stream, the writer's document
// (`Document`: the package and what the pages are written with), the
// bodies of opening and saving it, and the factory function's allocation.

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/property_writer_base.h"
#include "api/public/document_writer.h"
#include "api/public/pdf_error_code.h"
#include "writers/ooxml/guarded_slot.h"
#include "writers/ooxml/writer_output_sink.h"

template <class Interface, class Document>
class CPackageWriterBase : public CPropertyWriterBase<Interface>, public CWriterOutputSink {
 public:
  // Slot 7. Keeps the stream the holder opens, releasing the one kept
  // before; false when it opens none (and none is kept then), false and
  // nothing changed for a null holder.
  bool SetOutputStream(IOutputStreamHolder* holder) override {
    if (!holder) return false;
    return GuardedSlot(
        [&] {
          IPdfStream* stream = holder->GetStream();
          SetStream(stream);
          // The sink took its own reference; the holder's goes back.
          if (stream) stream->Release();
          return stream != nullptr;
        },
        false);
  }

  Document& GetWriterDocument() { return document_; }

 protected:
  ~CPackageWriterBase() override = default;

  // Slot 6's work: the document opened on the folder `path` names (an
  // empty name for a null path); false when it cannot be opened or
  // something is thrown.
  bool OpenDocument(IPdfWideString* path) {
    return GuardedSlot(
        [&] {
          std::wstring folder;
          CDocumentProperties::Store(&folder, path);
          return document_.Open(folder);
        },
        false);
  }

  // Slot 8's work for a package that zips itself: false without a package
  // or a stream (nothing is then written); else the interface's
  // CloseDocument, then the package zipped into this sink, false when a
  // part, the zip or the stream fails or something is thrown.
  bool SavePackage() {
    return GuardedSlot(
        [&] {
          auto* package = this->GetDocument();
          if (!package || !GetStream()) return false;
          this->CloseDocument();
          return package->SaveToStream(this);
        },
        false);
  }

  // Runs `work` for a slot that answers nothing: whatever it throws is
  // dropped there.
  template <class Work>
  static void Quietly(Work work) {
    try {
      work();
    } catch (...) {
    }
  }

  Document document_;
};

// A new writer of class Writer with one reference for the document-object
// factory; null with the last error 0x8007000e when it cannot be
// allocated.
template <class Writer>
IDocumentObject* NewPackageWriter() {
  IDocumentObject* writer = new (std::nothrow) Writer();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
