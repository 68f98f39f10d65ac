#include "writers/docx/docx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/layout_page_object.h"
#include "api/public/pdf_error_code.h"
#include "writers/docx/docx_package.h"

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

bool CDocxWriter::Open(IPdfWideString* path) {
  return Guarded(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CDocxWriter::SetOutputStream(IOutputStreamHolder* holder) {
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

bool CDocxWriter::Save(void*) {
  return Guarded(
      [&] {
        CDocxPackage* package = GetDocument();
        if (!package || !GetStream()) return false;
        CloseDocument();
        return package->SaveToStream(this);
      },
      false);
}

bool CDocxWriter::WritePage(IPdfUnknown* page, void* reserved) {
  return Guarded(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout, reserved);
      },
      false);
}

bool CDocxWriter::SetTitle(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.title, text);
}
bool CDocxWriter::SetAuthor(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.author, text);
}
bool CDocxWriter::SetSubject(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.subject, text);
}
bool CDocxWriter::SetKeywords(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.keywords, text);
}
bool CDocxWriter::SetCreator(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.creator, text);
}
bool CDocxWriter::SetProducer(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.producer, text);
}
bool CDocxWriter::SetCreationDate(IPdfByteString* date) {
  return CDocumentProperties::Store(&properties_.creationDate, date);
}
bool CDocxWriter::SetModDate(IPdfByteString* date) {
  return CDocumentProperties::Store(&properties_.modDate, date);
}

bool CDocxWriter::WritePageInternal(CLayoutPage* page, void*) {
  return Guarded([&] { return document_.WritePage(page); }, false);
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
