#include "writers/hwpx/hwpx_writer_document.h"

#include "api/document_properties.h"
#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "layout/model/layout_page.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

CHwpxWriterDocument::~CHwpxWriterDocument() {
  if (!mediaFolder_.empty()) {
    std::string narrow;
    WideToUtf8(mediaFolder_.data(), mediaFolder_.size(), &narrow);
    if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
  }
  target_.reset();
  package_.reset();
}

bool CHwpxWriterDocument::Open(const std::wstring& folder) {
  target_.reset();
  package_.reset();
  package_ = CreateHwpxPackage(folder);
  if (!package_) return false;
  package_->FillSettings();
  package_->FillContainer();
  package_->FillContent();
  package_->FillHeader();
  package_->SetOption2(1);
  package_->SetStreamMode(1);
  target_ = std::make_shared<CHwpxLayoutTarget>(package_);
  return true;
}

bool CHwpxWriterDocument::WritePage(CLayoutPage* page) {
  if (!target_ || !page) return false;
  auto exporter = std::make_shared<CPageExporter>(target_, MediaFolder(), nextPicture_);
  bool exported = exporter->ExportPage(page);
  nextPicture_ = exporter->GetPictureNumber();
  // The page's builders are gone with the exporter: nothing refers to its
  // paragraphs any more, so they go to the section's file now and the
  // section never grows with the page count.
  exporter.reset();
  bool printed = package_ && package_->PrintSectionParagraphs();
  return exported && printed;
}

void CHwpxWriterDocument::Close(const CDocumentProperties& properties) {
  if (!target_) return;
  target_.reset();
  if (package_ && package_->GetContentPart()) package_->GetContentPart()->SetProperties(properties);
}

const std::wstring& CHwpxWriterDocument::MediaFolder() {
  if (mediaFolder_.empty()) {
    std::string path;
    if (CreateTempDirectory(&path)) Utf8ToWide(path.data(), path.size(), &mediaFolder_);
  }
  return mediaFolder_;
}

}  // namespace hwpx
