#include "writers/xlsx/xlsx_writer.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/layout_page_object.h"
#include "api/public/pdf_error_code.h"
#include "writers/xlsx/xlsx_package.h"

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

bool CXlsxWriter::Open(IPdfWideString* path) {
  if (!path) return false;
  return Guarded(
      [&] {
        std::wstring folder;
        CDocumentProperties::Store(&folder, path);
        return document_.Open(folder);
      },
      false);
}

bool CXlsxWriter::SetOutputStream(IOutputStreamHolder* holder) {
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

bool CXlsxWriter::Save(void*) {
  return Guarded([&] { return document_.Save(this); }, false);
}

bool CXlsxWriter::WritePage(IPdfUnknown* page, void*) {
  return Guarded(
      [&] {
        CLayoutPage* layout = GetLayoutPage(page);
        return layout && WritePageInternal(layout);
      },
      false);
}

bool CXlsxWriter::SetTitle(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.title, text); }
bool CXlsxWriter::SetAuthor(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.author, text); }
bool CXlsxWriter::SetSubject(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.subject, text); }
bool CXlsxWriter::SetKeywords(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.keywords, text);
}
bool CXlsxWriter::SetCreator(IPdfWideString* text) { return CDocumentProperties::Store(&properties_.creator, text); }
bool CXlsxWriter::SetProducer(IPdfWideString* text) {
  return CDocumentProperties::Store(&properties_.producer, text);
}
bool CXlsxWriter::SetCreationDate(IPdfByteString* date) {
  return CDocumentProperties::Store(&properties_.creationDate, date);
}
bool CXlsxWriter::SetModDate(IPdfByteString* date) { return CDocumentProperties::Store(&properties_.modDate, date); }

bool CXlsxWriter::SetSheetMode(uint32_t mode) {
  return Guarded(
      [&] {
        document_.SetSheetMode(mode);
        return true;
      },
      false);
}

bool CXlsxWriter::WritePageInternal(CLayoutPage* page) {
  return Guarded([&] { return document_.WritePage(page); }, false);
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
