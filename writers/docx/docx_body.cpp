#include "writers/docx/docx_body.h"

#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"

namespace {

constexpr uint32_t kAnchorRsidR = 0x003B16EC;
constexpr uint32_t kAnchorRsidRDefault = 0x009F647A;
constexpr uint32_t kLineRuleExact = 1;
constexpr int32_t kAnchorLine = 14;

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
  target.SetCurrentParagraph(paragraph);
  return paragraph;
}

void FormatAnchorParagraph(wml::CParagraph& paragraph) {
  paragraph.SetRsidR(kAnchorRsidR);
  paragraph.SetRsidRDefault(kAnchorRsidRDefault);
  auto properties = paragraph.AddPPr();
  if (!properties) return;
  properties->SetSpacingLineRule(kLineRuleExact);
  properties->SetSpacingLine(kAnchorLine);
  properties->SetSpacingBeforeAutospacing(false);
  properties->SetSpacingAfterAutospacing(false);
  AddValueChild(*properties, "w:jc", "center");
}
