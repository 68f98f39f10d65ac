/*
 * Reaches the layout target through the weakly held page, and starts each band by building a
 * column set, whose constructor closes the band before it.
 */
#include "writers/docx/docx_text_frame.h"

#include "writers/docx/docx_layout_page.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_text_columns.h"

CDocxTextFrame::CDocxTextFrame(std::weak_ptr<CDocxLayoutPage> page) : page_(std::move(page)) {}

std::shared_ptr<CDocxLayoutTarget> CDocxTextFrame::GetTarget() const {
  auto page = page_.lock();
  return page ? page->GetTarget() : nullptr;
}

std::shared_ptr<IFrameParagraphTarget> CDocxTextFrame::NewParagraph() {
  return std::make_shared<CDocxTextColumns>(shared_from_this());
}
