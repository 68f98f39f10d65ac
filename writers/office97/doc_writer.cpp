#include "writers/office97/doc_writer.h"

#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc_export.h"

namespace office97 {

CDocWriter::CDocWriter() = default;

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

IDocumentObject* NewDocWriter() {
  auto* writer = new (std::nothrow) CDocWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}

}  // namespace office97
