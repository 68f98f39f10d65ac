#include "writers/office97/doc_writer.h"

#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "layout/model/layout_page_object.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc_export.h"

namespace office97 {

CDocWriter::CDocWriter() : job_(std::make_shared<CDocExport>()) {}

CDocWriter::~CDocWriter() {
  if (stream_) stream_->Release();
}

bool CDocWriter::Open(IPdfWideString* path) {
  try {
    job_.reset();
    auto job = std::make_shared<CDocExport>();
    std::wstring folder;
    CDocumentProperties::Store(&folder, path);
    job->SetFolder(folder);
    if (!job->Initialize() || !job->GetTarget()) return false;
    job_ = std::move(job);
    return true;
  } catch (...) {
    return false;
  }
}

bool CDocWriter::SetOutputStream(IOutputStreamHolder* holder) {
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

bool CDocWriter::Save(void*) {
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

bool CDocWriter::WritePage(IPdfUnknown* page, void*) {
  try {
    CLayoutPage* layout = GetLayoutPage(page);
    return layout && WriteLayoutPage(layout, 0);
  } catch (...) {
    return false;
  }
}

bool CDocWriter::WriteLayoutPage(CLayoutPage* page, uint32_t) {
  try {
    return job_ && job_->RunPage(page);
  } catch (...) {
    return false;
  }
}

bool CDocWriter::CopyToOutput() {
  try {
    if (!stream_ || !job_) return false;
    if (job_->Save() == 0) return false;
    return CopyTempFileToStream(*job_, stream_);
  } catch (...) {
    return false;
  }
}

IDocumentObject* NewDocWriter() {
  auto* writer = new (std::nothrow) CDocWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}

}  // namespace office97
