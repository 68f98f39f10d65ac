/*
 * Creates the paragraph up front, then lets property builders and runs write into that same
 * paragraph. The cell string is passed on to each run, so run text and the closing line end go to
 * the same preview destination.
 */
#include "writers/hwpx/hwpx_text_body.h"

#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_paragraph.h"
#include "writers/hwpx/hwpx_text_span.h"

namespace hwpx {

CHwpxTextBody::CHwpxTextBody(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CSubList& cell,
                             std::shared_ptr<std::wstring> cellText)
    : target_(std::move(target)), package_(target_ ? target_->GetPackage() : nullptr), cellText_(std::move(cellText)) {
  // A valid cell list wins over the section. With neither, paragraph_ stays an empty handle.
  if (cell.IsValid())
    paragraph_ = cell.AddP();
  else if (package_ && package_->GetSectionPart())
    paragraph_ = package_->GetSectionPart()->AddParagraph();
}

// The line end is added on destruction, so spans must have added their text before the body is
// released.
CHwpxTextBody::~CHwpxTextBody() {
  if (cellText_)
    *cellText_ += L'\n';
  else if (package_ && package_->GetPreviewText())
    package_->GetPreviewText()->AppendText(L"\n");
}

void CHwpxTextBody::SetBounds(const LayoutRect& bounds) {
  if (target_) target_->SetInsets(bounds);
}

std::shared_ptr<IParagraphProperties> CHwpxTextBody::NewProperties() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxParagraph>(target_, paragraph_);
}

std::shared_ptr<IWriterRun> CHwpxTextBody::NewRun(int32_t) {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextSpan>(target_, paragraph_, cellText_);
}

}  // namespace hwpx
