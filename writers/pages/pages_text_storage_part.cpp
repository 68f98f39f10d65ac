#include "writers/pages/pages_text_storage_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_style_sheet_part.h"

namespace pages {

CPagesTextStoragePart::CPagesTextStoragePart(CPagesStyleSheetPart* styles) : CPagesContentPart(styles) {}

bool CPagesTextStoragePart::Write(CPagesDocumentModel* model) {
  if (!model || model->textBoxFlag || !Open(model->packageFolder + L"textstorage.xml")) return false;
  CPagesXmlPart::Write(kPagesTextStorageStart);
  SetTail(kPagesTextStorageTail);
  body_ = CXmlNode::NewElement(GetDocument(), "sf:text-body").GetNode();
  return true;
}

void CPagesTextStoragePart::FlushPage() {
  if (!body_) return;
  if (body_->first_node()) PrintNode(body_, false);
  DetachChildren(body_);
}

bool CPagesTextStoragePart::AddPage(CPagesDocumentModel* model) {
  FlushPage();
  lastBreak_ = nullptr;
  ResetPool();
  std::string section;
  if (!body_ || !GetStyleSheet() || !GetStyleSheet()->GetSectionStyle(model, &section) || section.empty())
    return false;
  CXmlNode body = MakePoolNode(body_);
  CXmlNode start(&GetPool(), body.AddChild("sf:page-start"));
  start.SetAttributeUInt("sf:page-index", model->pageIndex);
  CXmlNode sectionNode(&GetPool(), body.AddChild("sf:section"));
  sectionNode.SetAttributeString("sf:name", "");
  sectionNode.SetAttributeString("sf:style", section);
  CXmlNode layout(&GetPool(), sectionNode.AddChild("sf:layout"));
  layout.SetAttributeString("sf:style", "layout-style-default");
  CXmlNode paragraph(&GetPool(), layout.AddChild("sf:p"));
  paragraph.SetAttributeString("sf:style", "paragraph-style-default");
  lastBreak_ = paragraph.AddChild("sf:sectbr");
  return true;
}

void CPagesTextStoragePart::OnFinish() {
  if (!body_) return;
  if (lastBreak_) lastBreak_->name(GetPool().CopyName("sf:br"), 5);
  FlushPage();
  lastBreak_ = nullptr;
}

}  // namespace pages
