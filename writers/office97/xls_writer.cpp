#include "writers/office97/xls_writer.h"

#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "layout/model/layout_page_object.h"

#include "writers/office97/xls_export.h"

namespace office97 {

CXlsWriter::CXlsWriter() : job_(std::make_shared<CXlsExport>()) {}

CXlsWriter::~CXlsWriter() {
  if (stream_) stream_->Release();
}

bool CXlsWriter::Open(IPdfWideString* path) {
  try {
    job_.reset();
    auto job = std::make_shared<CXlsExport>();
    std::wstring folder;
    CDocumentProperties::Store(&folder, path);
    job->SetFolder(folder);
    job->SetSheetMode(sheetMode_);
    if (!job->Initialize()) return false;
    job_ = std::move(job);
    return true;
  } catch (...) {
    return false;
  }
}

bool CXlsWriter::SetSheetMode(uint32_t mode) {
  sheetMode_ = mode == 1 ? 1 : 0;
  if (job_) job_->SetSheetMode(sheetMode_);
  return true;
}

bool CXlsWriter::SetOutputStream(IOutputStreamHolder* holder) {
  if (!holder) return false;
  try {
    IPdfStream* stream = holder->GetStream();
    if (stream_) stream_->Release();
    stream_ = stream;
    return stream_ != nullptr;
  } catch (...) {
    return false;
  }
}

bool CXlsWriter::Save(void*) {
  bool saved = false;
  try {
    saved = CopyToOutput();
  } catch (...) {
    saved = false;
  }
  if (stream_) {
    stream_->Release();
    stream_ = nullptr;
  }
  return saved;
}

bool CXlsWriter::WritePage(IPdfUnknown* page, void*) {
  try {
    CLayoutPage* layout = GetLayoutPage(page);
    return layout && WriteLayoutPage(layout, 0);
  } catch (...) {
    return false;
  }
}

bool CXlsWriter::WriteLayoutPage(CLayoutPage* page, uint32_t) {
  try {
    return job_ && job_->RunPage(page);
  } catch (...) {
    return false;
  }
}

bool CXlsWriter::CopyToOutput() {
  try {
    if (!stream_ || !job_) return false;
    if (job_->Save() == 0) return false;
    return CopyTempFileToStream(*job_, stream_);
  } catch (...) {
    return false;
  }
}

IDocumentObject* NewXlsWriter() {
  auto* writer = new (std::nothrow) CXlsWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}

}  // namespace office97
