/*
 * Adds paragraphs to the document's body and moves lone column breaks into paragraphs of their
 * own. ContinueBodyParagraph reuses the current paragraph while it is a bare anchor at the end of
 * the body, and otherwise calls AddBodyParagraph, which formats a new one, attaches a pending
 * bookmark and makes it current. The layout target holds the state they share: the current
 * paragraph, the bare-anchor flag and the pending bookmark.
 */
#include "writers/docx/docx_body.h"

#include "writers/docx/docx_page_deferrals.h"

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>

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
// The exact line (twips) of a paragraph that holds only a column break:
// none, so that LibreOffice counts no height for it in either column.
constexpr int32_t kColumnBreakLine = 0;

// The size is passed because RapidXML names need not end in a zero. The view is valid only as long
// as the node's name.
std::string_view NameOf(const XmlNodeRecord* node) { return {node->name(), node->name_size()}; }

// The run that holds only a column break, when it is the paragraph's one
// child after its w:pPr; else null.
XmlNodeRecord* LoneColumnBreakRun(XmlNodeRecord* paragraph) {
  XmlNodeRecord* run = nullptr;
  for (XmlNodeRecord* child = paragraph->first_node(); child; child = child->next_sibling()) {
    if (NameOf(child) == "w:pPr") continue;
    // A second child or anything other than a run, a bookmark for example, means the break is not
    // alone.
    if (run || NameOf(child) != "w:r") return nullptr;
    run = child;
  }
  if (!run) return nullptr;
  const XmlNodeRecord* item = run->first_node();
  while (item && NameOf(item) == "w:rPr") item = item->next_sibling();
  // The break must also be the run's last item, since the caller moves the whole run and would
  // carry any following text along.
  if (!item || NameOf(item) != "w:br" || item->next_sibling()) return nullptr;
  const auto* type = item->first_attribute("w:type");
  // A w:br without a type is a plain line break, so a missing attribute does not count.
  return type && std::string_view(type->value(), type->value_size()) == "column" ? run : nullptr;
}

}  // namespace

// Returns the existing body or adds one. Null means that the package, its document part or the
// root is missing, so callers must test the result.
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
  // A negative number means that no bookmark is pending. Page 3 gives the name "_bookmark3" and
  // the id 3.
  const int64_t page = target.TakePendingBookmark();
  if (page >= 0) {
    const auto id = static_cast<int32_t>(page);
    auto start = paragraph->AddBookmarkStart();
    if (start) {
      start->SetName(L"_bookmark" + std::to_wstring(page));
      start->SetId(id);
    }
    // The end carries the same id as the start, which is how WordprocessingML pairs the two.
    auto end = paragraph->AddBookmarkEnd();
    if (end) end->SetId(id);
    if (CDocxPageDeferrals* deferrals = target.GetDeferrals()) {
      deferrals->AddBookmark(start ? start->GetNode() : nullptr, end ? end->GetNode() : nullptr);
    }
  }
  // Reached only on success, so a failed call leaves the earlier current paragraph in place.
  target.SetCurrentParagraph(paragraph);
  return paragraph;
}

// Puts a new paragraph holding the break in front of this one, which keeps its properties but
// loses the run. If any check fails, the document is left as it was.
void SeparateColumnBreak(CDocxLayoutTarget& target, wml::CParagraph& paragraph) {
  XmlNodeRecord* node = paragraph.GetNode();
  XmlNodeRecord* parent = node ? node->parent() : nullptr;
  XmlNodeRecord* run = node ? LoneColumnBreakRun(node) : nullptr;
  if (!run || !parent) return;
  auto body = GetDocumentBody(target.GetPackage());
  // Only a direct child of the body qualifies: the holder is made in the body and then inserted
  // beside the paragraph, so both need the same parent.
  if (!body || body->GetNode() != parent) return;
  auto holder = body->AddParagraph();
  XmlNodeRecord* added = holder ? holder->GetNode() : nullptr;
  if (!added) return;
  FormatAnchorParagraph(*holder);
  // Has to follow FormatAnchorParagraph, which sets the ordinary anchor line first.
  if (auto properties = holder->GetPPr()) properties->SetSpacingLine(kColumnBreakLine);
  // RapidXML inserts only nodes that have no parent, so the holder, and the run after it, is
  // detached before it is placed. insert_node puts the holder before the paragraph.
  parent->remove_node(added);
  parent->insert_node(node, added);
  node->remove_node(run);
  added->append_node(run);
}

std::shared_ptr<wml::CParagraph> ContinueBodyParagraph(CDocxLayoutTarget& target) {
  std::shared_ptr<wml::CParagraph> current = target.GetCurrentParagraph();
  auto body = GetDocumentBody(target.GetPackage());
  XmlNodeRecord* last = body ? LastChildOf(body->GetNode()) : nullptr;
  // The flag alone is not enough: if something was added to the body after the anchor, writing
  // into the anchor would put new content ahead of it.
  if (current && target.IsBareAnchor() && last && last == current->GetNode()) {
    // Cleared so that the same anchor is not handed out again as an empty one.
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
  // The exact rule makes the line value a fixed height instead of a minimum or a multiple, so the
  // two settings belong together.
  properties->SetSpacingLineRule(kLineRuleExact);
  properties->SetSpacingLine(kDocxAnchorLine);
  properties->SetSpacingBeforeAutospacing(false);
  properties->SetSpacingAfterAutospacing(false);
  AddValueChild(*properties, "w:jc", "center");
}
