#include "hostapi/base/pdf_portfolio_file.h"

#include <new>

#include "hostapi/base/stream_file_writer.h"
#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

uint64_t CPdfPortfolioFile::GetSize() { return file_ ? static_cast<uint64_t>(std::max(0, file_->GetSize())) : 0; }

IPdfWideString* CPdfPortfolioFile::GetSubtype() { return Text(file_ ? file_->GetSubtype() : CPdfiumWideString()); }

bool CPdfPortfolioFile::ExtractTo(IPdfStream* stream) {
  if (!file_ || !stream || !file_->GetEmbeddedStream()) return false;
  CStreamFileWriter* writer = NewStreamFileWriter(stream);
  if (!writer) return false;
  // The engine releases a writer it was given a stream for.
  const bool written = file_->ReadData(writer);
  return written;
}

bool CPdfPortfolioFile::ReplaceData(IPdfStream* stream) {
  if (!file_ || !stream || !file_->GetEmbeddedStream()) return false;
  PdfiumFileReadPtr reader(NewStreamFileReader(stream));
  if (!reader) return false;
  return file_->ReplaceData(std::move(reader));
}

CPdfPortfolioFile* NewPortfolioFileObject(CPortfolioFile* file) {
  auto* object = new (std::nothrow) CPdfPortfolioFile(file);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}
