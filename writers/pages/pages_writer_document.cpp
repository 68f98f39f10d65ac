#include "writers/pages/pages_writer_document.h"

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "layout/model/layout_page.h"
#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_package.h"

namespace pages {

CPagesWriterDocument::~CPagesWriterDocument() {
  if (!mediaFolder_.empty()) {
    std::string narrow;
    WideToUtf8(mediaFolder_.data(), mediaFolder_.size(), &narrow);
    if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
  }
  target_.reset();
  package_.reset();
}

bool CPagesWriterDocument::Open(const std::wstring& folder) {
  target_.reset();
  package_.reset();
  package_ = CreatePagesPackage(folder);
  if (!package_) return false;
  package_->SetOption2(1);
  package_->SetStreamMode(1);
  target_ = std::make_shared<CPagesLayoutTarget>(package_);
  return true;
}

bool CPagesWriterDocument::WritePage(CLayoutPage* page) {
  if (!target_ || !page) return false;
  auto exporter = std::make_shared<CPageExporter>(target_, MediaFolder(), nextPicture_);
  bool exported = exporter->ExportPage(page);
  nextPicture_ = exporter->GetPictureNumber();
  return exported;
}

void CPagesWriterDocument::Close() { target_.reset(); }

const std::wstring& CPagesWriterDocument::MediaFolder() {
  if (mediaFolder_.empty()) {
    std::string path;
    if (CreateTempDirectory(&path)) Utf8ToWide(path.data(), path.size(), &mediaFolder_);
  }
  return mediaFolder_;
}

}  // namespace pages
