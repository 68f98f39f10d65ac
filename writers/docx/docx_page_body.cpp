/*
 * Exports one layout page into a scratch package, then moves the result into the writer's document
 * at the page's turn. Build fills the scratch body and leaves document-wide values in deferrals_,
 * TakeFrom passes ownership from the page to the caller, and WriteInto starts the real page,
 * settles those values and moves the nodes. The moved nodes still use the scratch document's
 * memory, so this object must outlive their last use.
 */
#include "writers/docx/docx_page_body.h"

#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "layout/export/page_exporter.h"
#include "layout/model/layout_page.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_page.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"

namespace {

std::shared_ptr<wml::CBody> BodyOf(const CDocxPackage& package) {
  auto part = package.GetDocumentPart();
  auto root = part ? part->GetRoot() : nullptr;
  if (!root) return nullptr;
  if (auto body = root->GetBody()) return body;
  return root->AddBody();
}

}  // namespace

std::unique_ptr<CDocxPageBody> CDocxPageBody::Build(CLayoutPage& page) {
  std::unique_ptr<CDocxPageBody> body(new CDocxPageBody());
  body->package_ = std::make_shared<CDocxPackage>();
  if (!body->package_->GetDocumentPart()) return nullptr;
  // The target gets a raw pointer to deferrals_. It stays valid because the body lives on the heap
  // and cannot be copied, and deferrals_, declared first, is destroyed last.
  body->target_ = std::make_shared<CDocxLayoutTarget>(body->package_, &body->deferrals_);
  body->exporter_ = std::make_shared<CPageExporter>(body->target_, std::wstring());
  body->exporter_->KeepPicturesInMemory();
  body->exported_ = body->exporter_->ExportPage(&page);
  return body;
}

std::shared_ptr<CDocxPageBody> CDocxPageBody::TakeFrom(CLayoutPage& page) {
  auto* body = dynamic_cast<CDocxPageBody*>(page.writerAhead.get());
  if (!body) return nullptr;
  page.writerAhead.release();
  return std::shared_ptr<CDocxPageBody>(body);
}

bool CDocxPageBody::WriteInto(CDocxLayoutTarget& target, CDocxPackage& package) {
  std::shared_ptr<ILayoutPage> builder = target.StartPage();
  if (!builder) return true;
  auto* page = static_cast<CDocxLayoutPage*>(builder.get());
  auto part = package.GetDocumentPart();
  auto ownPart = package_->GetDocumentPart();
  std::shared_ptr<DocxPageSetup> setup = part ? part->GetPageSetup() : nullptr;
  std::shared_ptr<DocxPageSetup> built = ownPart ? ownPart->GetPageSetup() : nullptr;
  auto ownBody = BodyOf(*package_);
  auto body = BodyOf(package);
  if (!setup || !built || !ownBody || !body) return false;

  // The running lines went in when the page's setup was what it is here.
  if (const std::vector<CTakenRunningLine>* lines = target_->GetHeldRunningLines()) {
    *setup = target_->GetHeldRunningSetup();
    page->AddRunningLines(*lines);
  }
  CXmlDocument* builtDocument = ownBody->GetDocument();
  // Settling comes after StartPage, so a page count of 3 gives index 2 and the bookmark
  // _bookmark2.
  const bool stored =
      deferrals_.Settle(target, package, *builtDocument, target.GetPageCount() - 1, target_->GetShapeCounter());

  // The body children join the document's body with the order keys they
  // were built with, for the elements later added beside them.
  XmlNodeRecord* from = ownBody->GetNode();
  XmlNodeRecord* to = body->GetNode();
  CXmlDocument* document = body->GetDocument();
  // The children are listed first because append_node rewrites the sibling links that the walk
  // follows.
  std::vector<XmlNodeRecord*> children;
  for (XmlNodeRecord* child = from->first_node(); child; child = child->next_sibling()) children.push_back(child);
  from->remove_all_nodes();
  for (XmlNodeRecord* child : children) {
    to->append_node(child);
    // Order keys are kept by the document rather than the node, so each one is carried across by
    // hand.
    document->SetOrderKey(child, builtDocument->GetOrderKey(child));
  }
  *setup = *built;
  target.TakePageState(*target_);
  return exported_ && stored;
}
