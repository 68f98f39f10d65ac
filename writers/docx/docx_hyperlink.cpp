/*
 * Turns link text into either a w:hyperlink or plain runs, depending on what SetTarget makes of
 * the target. Runs added before that go into the element; a refusal moves them out into the
 * paragraph and makes NewRun add later ones there. A page link that is kept gets an anchor, a kept
 * address a relationship number, which waits for the page's turn when the layout target has
 * deferrals.
 */
#include "writers/docx/docx_hyperlink.h"

#include <cwctype>
#include <string_view>

#include "fonts/font_name_helpers.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_run.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/hyperlink.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/ooxml/opc_relationships.h"

#include <rapidxml/rapidxml.hpp>

namespace {

// `prefix` has to be in lower case, because only the characters of `text` are lowered before the
// comparison.
bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::wstring EscapeWebLink(std::wstring text) {
  // As an example, a"b[1] leaves this function as a%22b%5b1%5d.
  if (!text.empty()) ReplaceAllWide(&text, L"&#", L"& #");
  ReplaceAllWide(&text, L"\"", L"%22");
  ReplaceAllWide(&text, L"[", L"%5b");
  ReplaceAllWide(&text, L"]", L"%5d");
  return text;
}

std::wstring MakeMailLink(std::wstring text) {
  if (text.empty() || StartsWithNoCase(text, L"mailto:")) return text;
  return L"mailto:" + text;
}

bool IsActiveLinkTarget(const std::wstring& target) {
  for (std::wstring_view scheme : {std::wstring_view(L"http://"), std::wstring_view(L"https://"),
                                   std::wstring_view(L"mailto:")}) {
    if (target.size() > scheme.size() && StartsWithNoCase(target, scheme)) return true;
  }
  return false;
}

CDocxHyperlink::CDocxHyperlink(std::weak_ptr<CDocxLayoutTarget> target,
                               std::shared_ptr<wml::CHyperlink> element,
                               std::shared_ptr<wml::CParagraph> paragraph)
    : target_(std::move(target)), element_(std::move(element)), paragraph_(std::move(paragraph)) {}

std::shared_ptr<IWriterRun> CDocxHyperlink::NewRun(int32_t enclosure) {
  if (plain_) {
    if (!paragraph_) return nullptr;
    return AddDocxRun([this] { return paragraph_->AddRun(); }, enclosure);
  }
  if (!element_) return nullptr;
  return AddDocxRun([this] { return element_->AddRun(); }, enclosure);
}

void CDocxHyperlink::SetTarget(const std::wstring& target, int32_t kind) {
  // Stored before any check, so GetTarget returns the text even for a refused link. Once the link
  // is plain, a later call changes nothing but this text.
  text_ = target;
  auto owner = target_.lock();
  if (!owner || !element_ || plain_) return;

  if (kind == kDocxLinkPage) {
    if (target.empty()) {
      Unwrap();
      return;
    }
    // Target "3" gives the anchor "_bookmark3".
    element_->SetAnchor(L"_bookmark" + target);
    element_->SetHistory(true);
    return;
  }
  std::wstring link = target;
  if (kind == kDocxLinkWeb) link = EscapeWebLink(std::move(link));
  if (kind == kDocxLinkMail) link = MakeMailLink(std::move(link));
  auto package = owner->GetPackage();
  auto part = package ? package->GetDocumentPart() : nullptr;
  auto relationships = part ? part->GetRelationships() : nullptr;
  if (kind == kDocxLinkFile || !IsActiveLinkTarget(link) || !relationships) {
    Unwrap();
    return;
  }
  if (CDocxPageDeferrals* deferrals = owner->GetDeferrals()) {
    // The relationship is numbered at the page's turn.
    element_->SetId(0);
    element_->SetHistory(true);
    // The link is handed over already escaped or prefixed, together with the node that needs the
    // number.
    deferrals->AddLink(element_->GetNode(), link);
    return;
  }
  const uint64_t number = relationships->WriteRelationship(link);
  // Number 0 counts as no relationship, so the text falls back to plain runs.
  if (number == 0) {
    Unwrap();
    return;
  }
  element_->SetId(static_cast<int64_t>(number));
  element_->SetHistory(true);
}

void CDocxHyperlink::Unwrap() {
  // From here on NewRun adds to the paragraph, since the element no longer stands in it.
  plain_ = true;
  UnwrapNode(element_ ? element_->GetNode() : nullptr);
}
