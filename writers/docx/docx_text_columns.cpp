/*
 * Turns the columns pending from the band before into a section, then gathers this band's own in
 * the same list on the layout target.
 */
#include "writers/docx/docx_text_columns.h"

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_container.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_sections.h"
#include "writers/docx/docx_text_frame.h"
#include "writers/docx/wml/body.h"

CDocxTextColumns::CDocxTextColumns(const std::shared_ptr<CDocxTextFrame>& frame) : frame_(frame) {
  auto target = frame ? frame->GetTarget() : nullptr;
  if (!target || target->PendingColumns().empty()) return;
  if (auto body = GetDocumentBody(target->GetPackage())) {
    WriteColumnSection(*body, target->PendingColumns(), *target, false);
  }
  // Cleared even when there is no body to write to: columns left here would be counted into this
  // band's section as well.
  target->PendingColumns().clear();
}

std::shared_ptr<CDocxLayoutTarget> CDocxTextColumns::GetTarget() const {
  auto frame = frame_.lock();
  return frame ? frame->GetTarget() : nullptr;
}

std::shared_ptr<IBoxTarget> CDocxTextColumns::NewLineBox() {
  auto target = GetTarget();
  if (!target) return nullptr;
  target->PendingColumns().push_back({});
  return std::make_shared<CDocxContainer>(shared_from_this());
}
