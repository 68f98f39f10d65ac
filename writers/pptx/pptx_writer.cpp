#include "writers/pptx/pptx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/layout_page_object.h"
#include "api/public/pdf_error_code.h"
#include "writers/pptx/pptx_package.h"

namespace {

// Runs a slot's work; whatever it throws becomes `failure`.
template <class Work, class Result>
Result Guarded(Work work, Result failure) {
  try {
    return work();
  } catch (...) {
    return failure;
  }
}

}  // namespace

bool CPptxWriter::Open(IPdfWideString* path) {
  if (!path) return false;
  return Guarded(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CPptxWriter::SetOutputStream(IOutputStreamHolder* holder) {
  if (!holder) return false;
  return Guarded(
      [&] {
        IPdfStream* stream = holder->GetStream();
        SetStream(stream);
        // The sink took its own reference; the holder's goes back.
        if (stream) stream->Release();
        return stream != nullptr;
      },
      false);
}

bool CPptxWriter::Save(void*) {
  return Guarded(
      [&] {
        CPptxPackage* package = GetDocument();
        if (!package || !GetStream()) return false;
        CloseDocument();
        return package->SaveToStream(this);
      },
      false);
}

bool CPptxWriter::WritePage(IPdfUnknown* page, void*) {
  return Guarded(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout);
      },
      false);
}

bool CPptxWriter::SetTitle(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.title, text); }
bool CPptxWriter::SetAuthor(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.author, text); }
bool CPptxWriter::SetSubject(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.subject, text); }
bool CPptxWriter::SetKeywords(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.keywords, text);
}
bool CPptxWriter::SetCreator(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.creator, text); }
bool CPptxWriter::SetProducer(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.producer, text);
}
bool CPptxWriter::SetCreationDate(IPdfByteString* date) {
  return CDocumentProperties::Store(&properties_.creationDate, date);
}
bool CPptxWriter::SetModDate(IPdfByteString* date) { return CDocumentProperties::Store(&properties_.modDate, date); }

bool CPptxWriter::WritePageInternal(CLayoutPage* page) {
  return Guarded([&] { return document_.WritePage(page); }, false);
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
