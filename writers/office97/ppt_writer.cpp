#include "writers/office97/ppt_writer.h"

#include <new>
#include <string>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt_export.h"

namespace office97 {

CPptWriter::CPptWriter() = default;

bool CPptWriter::Open(IPdfWideString* path) {
  try {
    job_.reset();
    auto job = std::make_shared<CPptExport>();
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

IDocumentObject* NewPptWriter() {
  auto* writer = new (std::nothrow) CPptWriter();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}

}  // namespace office97
