#include "writers/docx/docx_container.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_paragraph.h"
#include "writers/docx/docx_table.h"
#include "writers/docx/docx_text_columns.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/table.h"

namespace {

constexpr uint32_t kNoClear = 2;
constexpr uint32_t kColumnBreak = 0;

}  // namespace

CDocxContainer::CDocxContainer(const std::shared_ptr<CDocxTextColumns>& columns)
    : columns_(columns) {
  auto target = GetTarget();
  if (!target) return;
  // The first column goes on in the page's anchor paragraph when nothing
  // came after it; every further column starts a paragraph of its own.
  const bool further = target->PendingColumns().size() >= 2;
  const auto anchor = target->IsBareAnchor() ? target->GetCurrentParagraph() : nullptr;
  const bool pageStart = target->HasPendingBookmark();
  auto paragraph = further ? AddBodyParagraph(*target) : ContinueBodyParagraph(*target);
  // The page's first body paragraph takes the page's bookmark.
  onPageAnchor_ = !further && paragraph && ((anchor && paragraph == anchor) || pageStart);
  if (paragraph && further) {
    if (auto run = paragraph->AddRun()) run->AddBreak(kNoClear, kColumnBreak);
  }
}

std::shared_ptr<CDocxLayoutTarget> CDocxContainer::GetTarget() const {
  auto columns = columns_.lock();
  return columns ? columns->GetTarget() : nullptr;
}

std::shared_ptr<IWriterParagraph> CDocxContainer::NewParagraph() {
  auto target = GetTarget();
  if (!target) return nullptr;
  if (paragraphs_ != 0) AddBodyParagraph(*target);
  ++paragraphs_;
  auto paragraph = target->GetCurrentParagraph();
  if (!paragraph) return nullptr;
  return std::make_shared<CDocxParagraph>(target, paragraph);
}

std::shared_ptr<ITableTarget> CDocxContainer::NewTable() {
  auto target = GetTarget();
  auto body = target ? GetDocumentBody(target->GetPackage()) : nullptr;
  if (!body) return nullptr;
  // A table that comes before the container's first paragraph is written:
  // when that paragraph is the page's anchor, the table starts the page's
  // flow below the anchor's line.
  XmlNodeRecord* last = LastChildOf(body->GetNode());
  const auto& current = target->GetCurrentParagraph();
  const bool afterAnchor = onPageAnchor_ && paragraphs_ == 0 && current && last && last == current->GetNode();
  auto table = body->AddTable();
  if (!table) return nullptr;
  // The paragraph before the table is used up: text after the table goes
  // into a paragraph of its own after it.
  if (paragraphs_ == 0) paragraphs_ = 1;
  auto result = std::make_shared<CDocxTable>(target, std::move(table), true);
  if (afterAnchor) result->StartPageFlow();
  return result;
}

void CDocxContainer::SetTrailingSpace(int32_t space) {
  auto target = GetTarget();
  if (target && !target->PendingColumns().empty()) target->PendingColumns().back().space = space;
}

void CDocxContainer::SetLineExtent(int32_t extent) {
  auto target = GetTarget();
  if (target && !target->PendingColumns().empty()) target->PendingColumns().back().width = extent;
}
