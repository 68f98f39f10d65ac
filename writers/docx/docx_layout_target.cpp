#include "writers/docx/docx_layout_target.h"

#include <cstdint>

#include "layout/export/unit_rounding.h"
#include "writers/docx/docx_body.h"
#include "writers/docx/docx_layout_page.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_sections.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/section_properties.h"

CDocxLayoutTarget::CDocxLayoutTarget(const std::shared_ptr<CDocxPackage>& package)
    : package_(package) {}

CDocxLayoutTarget::CDocxLayoutTarget(const std::shared_ptr<CDocxPackage>& package, CDocxPageDeferrals* deferrals)
    : package_(package), deferrals_(deferrals) {}

std::shared_ptr<ILayoutPage> CDocxLayoutTarget::StartPage() {
  auto package = package_.lock();
  if (!package || finished_) return nullptr;
  const uint32_t index = pageCounter_++;
  if (index > 0) {
    // The previous page's last section ends in its last paragraph, which
    // the save below takes out of memory.
    if (auto body = GetDocumentBody(package)) CloseSection(*body, *this, pendingColumns_);
    pendingColumns_.clear();
    // The saved body left memory with the paragraph.
    if (package->SaveMainPartAhead()) SetCurrentParagraph(nullptr);
  }
  return std::make_shared<CDocxLayoutPage>(index, shared_from_this());
}

int32_t CDocxLayoutTarget::FontSizeToUnits(float points) { return RoundHalfAway(points * 2.0f); }

uint32_t CDocxLayoutTarget::GetKind() { return kLayoutTargetDocx; }

void CDocxLayoutTarget::SetCurrentParagraph(std::shared_ptr<wml::CParagraph> paragraph) {
  current_ = std::move(paragraph);
  bareAnchor_ = false;
}

void CDocxLayoutTarget::StartPageContent(uint32_t index) {
  pendingBookmark_ = index;
  sectionStartsPage_ = true;
  SetCurrentParagraph(nullptr);
  pageReferences_ = DocxPageReferences{};
}

void CDocxLayoutTarget::AddRunningLines(const DocxPageSetup& setup, const std::vector<CTakenRunningLine>& lines) {
  auto package = package_.lock();
  if (!package || lines.empty()) return;
  if (deferrals_) {
    // The exporter that took the lines keeps them until the page's turn.
    heldLines_ = &lines;
    heldSetup_ = setup;
    return;
  }
  pageReferences_ = runningParts_.AddPage(*package, *this, setup, lines);
}

void CDocxLayoutTarget::ApplyPageReferences(wml::CSectionProperties& section, bool startsPage) {
  auto package = package_.lock();
  // A page's later sections follow on the same page and inherit its
  // references.
  if (!package || !startsPage) return;
  if (deferrals_) {
    deferrals_->AddFirstSection(section.GetNode());
    return;
  }
  // A page without a header or footer of its own refers to an empty one,
  // so that it does not print the previous page's.
  const DocxPageReferences references = runningParts_.Completed(*package, pageReferences_);
  // The empty part's paragraph, and a framed footer's flow, take a point:
  // the distances leave it that much room inside the margins, so that the
  // body keeps all of its own.
  constexpr int32_t kRoom = 40;
  if (!references.header.empty()) {
    section.AddDefaultHeaderReference(references.header);
    if (pageReferences_.header.empty() && section.GetPgMarHeader() > section.GetPgMarTop() - kRoom) {
      section.SetPgMarHeader(std::max(section.GetPgMarTop() - kRoom, 0));
    }
  }
  if (!references.footer.empty()) {
    section.AddDefaultFooterReference(references.footer);
    if (section.GetPgMarFooter() > section.GetPgMarBottom() - kRoom) {
      section.SetPgMarFooter(std::max(section.GetPgMarBottom() - kRoom, 0));
    }
  }
  if (startsPage && references.pageNumberStart >= 0 && references.pageNumberStart <= INT32_MAX) {
    section.SetPgNumTypeStart(static_cast<int32_t>(references.pageNumberStart));
  }
}

void CDocxLayoutTarget::TakePageState(const CDocxLayoutTarget& prepared) {
  current_ = prepared.current_;
  bareAnchor_ = prepared.bareAnchor_;
  if (prepared.pendingBookmark_ < 0) pendingBookmark_ = -1;
  sectionStartsPage_ = prepared.sectionStartsPage_;
  pendingColumns_ = prepared.pendingColumns_;
}

int64_t CDocxLayoutTarget::TakePendingBookmark() {
  const int64_t index = pendingBookmark_;
  pendingBookmark_ = -1;
  return index;
}

bool CDocxLayoutTarget::TakeSectionStartsPage() {
  const bool starts = sectionStartsPage_;
  sectionStartsPage_ = false;
  return starts;
}

void CDocxLayoutTarget::Finish() {
  if (finished_) return;
  finished_ = true;
  if (pageCounter_ == 0) return;
  if (auto body = GetDocumentBody(package_.lock())) {
    WriteColumnSection(*body, pendingColumns_, *this, true);
  }
  pendingColumns_.clear();
  current_.reset();
}
