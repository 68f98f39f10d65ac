#include "writers/docx/docx_body.h"

#include <rapidxml/rapidxml.hpp>
#include <string>

#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/bookmark.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"

namespace {

constexpr uint32_t kAnchorRsidR = 0x003B16EC;
constexpr uint32_t kAnchorRsidRDefault = 0x009F647A;
constexpr uint32_t kLineRuleExact = 1;

}  // namespace

std::shared_ptr<wml::CBody> GetDocumentBody(const std::shared_ptr<CDocxPackage>& package) {
  if (!package) return nullptr;
  auto part = package->GetDocumentPart();
  if (!part) return nullptr;
  auto root = part->GetRoot();
  if (!root) return nullptr;
  if (auto body = root->GetBody()) return body;
  return root->AddBody();
}

std::shared_ptr<wml::CParagraph> AddBodyParagraph(CDocxLayoutTarget& target) {
  auto body = GetDocumentBody(target.GetPackage());
  if (!body) return nullptr;
  auto paragraph = body->AddParagraph();
  if (!paragraph) return nullptr;
  FormatAnchorParagraph(*paragraph);
  const int64_t page = target.TakePendingBookmark();
  if (page >= 0) {
    const auto id = static_cast<int32_t>(page);
    if (auto start = paragraph->AddBookmarkStart()) {
      start->SetName(L"_bookmark" + std::to_wstring(page));
      start->SetId(id);
    }
    if (auto end = paragraph->AddBookmarkEnd()) end->SetId(id);
  }
  target.SetCurrentParagraph(paragraph);
  return paragraph;
}

std::shared_ptr<wml::CParagraph> ContinueBodyParagraph(CDocxLayoutTarget& target) {
  std::shared_ptr<wml::CParagraph> current = target.GetCurrentParagraph();
  auto body = GetDocumentBody(target.GetPackage());
  XmlNodeRecord* last = body && body->GetNode() ? body->GetNode()->last_node() : nullptr;
  if (current && target.IsBareAnchor() && last && last == current->GetNode()) {
    target.SetBareAnchor(false);
    return current;
  }
  return AddBodyParagraph(target);
}

void FormatAnchorParagraph(wml::CParagraph& paragraph) {
  paragraph.SetRsidR(kAnchorRsidR);
  paragraph.SetRsidRDefault(kAnchorRsidRDefault);
  auto properties = paragraph.AddPPr();
  if (!properties) return;
  properties->SetSpacingLineRule(kLineRuleExact);
  properties->SetSpacingLine(kDocxAnchorLine);
  properties->SetSpacingBeforeAutospacing(false);
  properties->SetSpacingAfterAutospacing(false);
  AddValueChild(*properties, "w:jc", "center");
}
