#include "writers/hwpx/hwpx_writer_document.h"

#include "api/document_properties.h"
#include "layout/model/layout_page.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_paragraph.h"

namespace hwpx {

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
  bool exported = ExportPage(page);
  EndPage();
  // The page's builders are gone with its exporter: nothing refers to its
  // paragraphs any more, so they go to the section's file now and the
  // section never grows with the page count.
  bool printed = package_ && package_->PrintSectionParagraphs();
  return exported && printed;
}

void CHwpxWriterDocument::EndPage() {
  if (!package_ || !package_->IsPageOpen() || !package_->GetSectionPart()) return;
  owpml::CP paragraph = package_->GetSectionPart()->AddParagraph();
  CHwpxParagraph(target_, paragraph);
  owpml::CRun run = paragraph.AddRun();
  run.SetCharPrIDRef(0);
  package_->StartPageIn(paragraph, run);
}

void CHwpxWriterDocument::Close(const CDocumentProperties& properties) {
  if (!target_) return;
  target_.reset();
  if (package_ && package_->GetContentPart()) package_->GetContentPart()->SetProperties(properties);
}

}  // namespace hwpx
