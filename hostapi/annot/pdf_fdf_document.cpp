/*
 * Loads, saves and closes an FDF document over host streams, holding at most one parsed document
 * at a time. An object starts empty from NewFdfDocument, is filled by Load and is emptied again by
 * Close. While it is empty, Save and GetTargetPath fail.
 */
#include "hostapi/annot/pdf_fdf_document.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "hostapi/base/stream_file_writer.h"
#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/form/pdfium_fdf_document.h"

CPdfFdfDocument::CPdfFdfDocument(std::unique_ptr<CPdfiumFdfDocument> document) : document_(std::move(document)) {}

CPdfFdfDocument::~CPdfFdfDocument() = default;

bool CPdfFdfDocument::QueryInterface(const PdfInterfaceId& id, void**) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Only confirms the private id and writes no pointer, which is why FdfDocumentOf can pass null.
  return id == kPdfFdfDocumentId;
}

bool CPdfFdfDocument::Load(IPdfStream* stream) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  PdfiumFileReadPtr reader(new (std::nothrow) CStreamFileReader(stream));
  if (!reader) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  // The former document goes before parsing starts, so a failed Load leaves the object empty and
  // not with its old content.
  document_.reset();
  document_ = CPdfiumFdfDocument::ParseFile(std::move(reader));
  if (!document_) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

bool CPdfFdfDocument::Close() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  document_.reset();
  return true;
}

bool CPdfFdfDocument::Save(IPdfStream* stream) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  CStreamFileWriter* writer = NewStreamFileWriter(stream);
  if (!writer) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  // An empty object has nothing to write.
  std::string bytes;
  bool written = document_ && document_->WriteBuf(&bytes);
  if (written) {
    // Writing starts at the stream's present end: a stream of 100 bytes keeps them and gets the
    // document from offset 100. A size of 0 or less means offset 0.
    const int64_t end = writer->GetSize();
    written = writer->WriteBlockAt(bytes.data(), end > 0 ? end : 0, bytes.size()) && writer->Flush();
  }
  if (!written) SetPdfLastError(PdfErrorCode::kWriteFailed);
  writer->Flush();
  writer->Release();
  return written;
}

IPdfWideString* CPdfFdfDocument::GetTargetPath() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!document_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewWideStringFromCString(document_->GetPath().AsView());
}

IPdfFdfDocument* NewFdfDocument() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* made = new (std::nothrow) CPdfFdfDocument(nullptr);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

const CPdfiumFdfDocument* FdfDocumentOf(IPdfFdfDocument* fdf, bool* known) {
  *known = fdf && fdf->QueryInterface(kPdfFdfDocumentId, nullptr);
  // The cast is made only after the private id matched. A null result with `known` true means an
  // object of this class that is empty; the pointer is borrowed and ends with the next Load or
  // Close.
  return *known ? static_cast<CPdfFdfDocument*>(fdf)->GetDocument() : nullptr;
}
