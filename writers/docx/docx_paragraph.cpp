/*
 * Hands out properties, runs and hyperlinks for one paragraph element. The first run or hyperlink
 * triggers the column handling in BeforeContent, so a space before has to be set through the
 * properties ahead of any content.
 */
#include "writers/docx/docx_paragraph.h"

#include "writers/docx/docx_body.h"
#include "writers/docx/docx_hyperlink.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_paragraph_properties.h"
#include "writers/docx/docx_run.h"
#include "writers/docx/wml/hyperlink.h"
#include "writers/docx/wml/paragraph.h"

CDocxParagraph::CDocxParagraph(std::weak_ptr<CDocxLayoutTarget> target,
                               std::shared_ptr<wml::CParagraph> element)
    : target_(std::move(target)), element_(std::move(element)) {}

std::shared_ptr<IParagraphProperties> CDocxParagraph::NewProperties() {
  return std::make_shared<CDocxParagraphProperties>(shared_from_this(), target_);
}

void CDocxParagraph::BeforeContent() {
  if (hasContent_ || !element_) return;
  // Set before the target is checked, so the column handling is tried at most once per paragraph.
  hasContent_ = true;
  auto target = target_.lock();
  if (!target) return;
  // The break must move out first: LandColumnStart acts only when the preceding paragraph opens a
  // column.
  SeparateColumnBreak(*target, *element_);
  if (!spaceBefore_) LandColumnStart(*target, element_->GetDocument(), element_->GetNode());
}

std::shared_ptr<IWriterRun> CDocxParagraph::NewRun(int32_t enclosure) {
  if (!element_) return nullptr;
  BeforeContent();
  return AddDocxRun([this] { return element_->AddRun(); }, enclosure);
}

std::shared_ptr<IWriterHyperlink> CDocxParagraph::NewHyperlink() {
  if (!element_) return nullptr;
  BeforeContent();
  auto link = element_->AddHyperlink();
  if (!link) return nullptr;
  return std::make_shared<CDocxHyperlink>(target_, std::move(link), element_);
}
