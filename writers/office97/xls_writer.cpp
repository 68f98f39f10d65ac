/*
 * Creates the export job behind the writer and sets its folder and sheet mode before use. The mode
 * is also held here, so it carries over to the next job.
 */
#include "writers/office97/xls_writer.h"

#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"

#include "writers/office97/xls_export.h"

namespace office97 {

CXlsWriter::CXlsWriter() = default;

bool CXlsWriter::Open(IPdfWideString* path) {
  try {
    job_.reset();
    auto job = std::make_shared<CXlsExport>();
    std::wstring folder;
    CDocumentProperties::Store(&folder, path);
    job->SetFolder(folder);
    job->SetSheetMode(sheetMode_);
    if (!job->Initialize()) return false;
    // Stored only after Initialize succeeds, so a failed Open leaves no job.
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

IDocumentObject* NewXlsWriter() { return NewOffice97Writer<CXlsWriter>(); }

}  // namespace office97
