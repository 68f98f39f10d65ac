#include "writers/docx/docx_writer_document.h"

#include "api/document_properties.h"
#include "layout/export/page_exporter.h"
#include "writers/docx/docx_default_content.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_body.h"
#include "writers/ooxml/pdf_date.h"

bool CDocxWriterDocument::Open(const std::wstring& folder) {
  target_.reset();
  // Every part but the streamed body stays in memory until the save: a
  // conversion then makes and removes no file or folder for them.
  package_ = CreateDocxPackage(folder, true);
  if (!package_) return false;
  WriteDefaultStyles();
  package_->SetDefaultAppProperties();
  package_->SetDefaultCoreProperties();
  package_->SetOption2(true);
  package_->SetStreamMode(true);
  target_ = std::make_shared<CDocxLayoutTarget>(package_);
  return true;
}

bool CDocxWriterDocument::WritePage(CLayoutPage* page) {
  if (!target_) return false;
  if (std::shared_ptr<CDocxPageBody> prepared = page ? CDocxPageBody::TakeFrom(*page) : nullptr) {
    ++pageCount_;
    const bool written = prepared->WriteInto(*target_, *package_);
    // The page's nodes stay in its own document until they are printed.
    if (auto part = package_->GetDocumentPart()) part->KeepUntilPrinted(prepared);
    return written;
  }
  auto exporter = std::make_shared<CPageExporter>(target_, std::wstring());
  exporter->KeepPicturesInMemory();
  ++pageCount_;
  const bool exported = exporter->ExportPage(page);
  // A picture the package could not store fails the page as a picture
  // file that could not be written does.
  return !target_->TakePictureNotStored() && exported;
}

void CDocxWriterDocument::Close(const CDocumentProperties& properties) {
  if (target_) {
    auto target = std::move(target_);
    target_.reset();
    target->Finish();
  }
  if (!package_) return;
  if (auto app = package_->GetAppProperties()) app->SetPages(pageCount_);
  auto core = package_->GetCoreProperties();
  if (!core) return;
  if (!properties.title.empty()) core->SetTitle(properties.title);
  if (!properties.author.empty()) core->SetCreator(properties.author);
  if (!properties.subject.empty()) core->SetSubject(properties.subject);
  if (!properties.keywords.empty()) core->SetKeywords(properties.keywords);
  if (auto created = PdfDateToW3cdtf(properties.creationDate)) core->SetCreated(*created);
  if (auto modified = PdfDateToW3cdtf(properties.modDate)) core->SetModified(*modified);
}

void CDocxWriterDocument::WriteDefaultStyles() {
  if (package_) WriteDefaultContent(*package_);
}
