/*
 * Builds one page of the Word document. The constructor starts the page's content in the layout
 * target and picks up the document's page setup, and the setters keep each value in the page and
 * also write it through to that setup. Floating objects and tables pass through AnchorTarget,
 * which makes the anchor paragraph when there is none; text frames do not. The layout target is
 * held weakly, so the Add methods return null once it is gone.
 */
#include "writers/docx/docx_layout_page.h"

#include <algorithm>

#include "layout/export/line_word_run.h"
#include "writers/docx/docx_body.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_picture.h"
#include "writers/docx/docx_poly_shape.h"
#include "writers/docx/docx_sections.h"
#include "writers/docx/docx_shape_group.h"
#include "writers/docx/docx_table.h"
#include "writers/docx/docx_text_frame.h"
#include "writers/docx/docx_text_line_box.h"
#include "writers/docx/docx_turned_line.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/table.h"

namespace {

constexpr int32_t kMaxSideTwips = 31768;
constexpr int32_t kLeftToRightTopToBottom = 1;
constexpr int32_t kTopToBottomRightToLeft = 4;

}  // namespace

CDocxLayoutPage::CDocxLayoutPage(uint32_t index, const std::shared_ptr<CDocxLayoutTarget>& target)
    : target_(target) {
  // Without a target, `setup_` stays null and the setters only keep the values in the page itself.
  if (!target) return;
  auto package = target->GetPackage();
  // The target closed the previous page's last section.
  target->StartPageContent(index);
  auto part = package ? package->GetDocumentPart() : nullptr;
  if (!part) return;
  // The same setup serves page after page, so it still holds the previous page's values until the
  // setters replace them. That is why the text direction is reset below: a vertical page would
  // otherwise turn the next one too.
  setup_ = part->GetPageSetup();
  if (!setup_) {
    // The first page: its section starts from the reset record too, so
    // that it carries every margin (the gutter included).
    setup_ = part->NewPageSetup();
    if (setup_) ResetPageSetup(*setup_);
  }
  // Every page starts upright; only SetVertical turns it.
  if (setup_) setup_->textDirection = kLeftToRightTopToBottom;
}

void CDocxLayoutPage::AddRunningLines(const std::vector<CTakenRunningLine>& lines) {
  auto target = target_.lock();
  if (target && setup_) target->AddRunningLines(*setup_, lines);
}

void CDocxLayoutPage::SetPageSize(const LayoutPageSize& size) {
  // Only the upper end is limited: a width of 40000 becomes 31768, in the page as well as in the
  // setup.
  size_.width = std::min(size.width, kMaxSideTwips);
  size_.height = std::min(size.height, kMaxSideTwips);
  if (setup_) {
    setup_->pageWidth = size_.width;
    setup_->pageHeight = size_.height;
  }
}

void CDocxLayoutPage::SetLeftMargin(int32_t value) {
  // A negative value is kept here, unlike for the top margin.
  left_ = value;
  if (setup_) setup_->left = value;
}

void CDocxLayoutPage::SetTopMargin(int32_t value) {
  // A value of -200 is stored as 0 in both places.
  top_ = std::max(value, 0);
  if (setup_) setup_->top = top_;
}

void CDocxLayoutPage::SetRightMargin(int32_t value) {
  right_ = value;
  if (setup_) setup_->right = value;
}

void CDocxLayoutPage::SetBottomMargin(int32_t value) {
  bottom_ = value;
  if (setup_) setup_->bottom = value;
}

void CDocxLayoutPage::SetHeaderDistance(int32_t value) {
  header_ = value;
  if (setup_) setup_->header = value;
}

void CDocxLayoutPage::SetFooterDistance(int32_t value) {
  footer_ = value;
  if (setup_) setup_->footer = value;
}

void CDocxLayoutPage::SetVertical(uint8_t vertical) {
  // Any value other than 0 counts as vertical.
  vertical_ = vertical != 0;
  if (setup_) setup_->textDirection = vertical_ ? kTopToBottomRightToLeft : kLeftToRightTopToBottom;
}

std::shared_ptr<CDocxLayoutTarget> CDocxLayoutPage::AnchorTarget() {
  auto target = target_.lock();
  if (!target) return nullptr;
  // SetCurrentParagraph clears the bare mark, so the mark is set only after the paragraph has been
  // added. A paragraph that is already current is reused with its mark untouched.
  if (!target->GetCurrentParagraph() && AddBodyParagraph(*target)) target->SetBareAnchor(true);
  return target;
}

std::shared_ptr<ITextLineTarget> CDocxLayoutPage::AddTextLine() {
  auto target = AnchorTarget();
  return target ? std::make_shared<CDocxTextLineBox>(target) : nullptr;
}

std::shared_ptr<IPictureTarget> CDocxLayoutPage::AddPicture() {
  auto target = AnchorTarget();
  return target ? std::make_shared<CDocxPicture>(target) : nullptr;
}

std::shared_ptr<IShapeTarget> CDocxLayoutPage::AddShape() {
  auto target = AnchorTarget();
  return target ? std::make_shared<CDocxPolyShape>(target) : nullptr;
}

std::shared_ptr<ILayoutGroup> CDocxLayoutPage::AddGroup() {
  auto target = AnchorTarget();
  return target ? std::make_shared<CDocxShapeGroup>(target) : nullptr;
}

std::shared_ptr<IWordRunTarget> CDocxLayoutPage::AddWordRun() {
  auto target = AnchorTarget();
  // The run's one paragraph goes into a turned line of the page.
  return target ? MakeLineWordRun(std::make_shared<CDocxTurnedLine>(target), *target) : nullptr;
}

std::shared_ptr<ITextFrameTarget> CDocxLayoutPage::AddTextFrame() {
  // No anchor paragraph is made here, because the frame writes body paragraphs of its own. It
  // receives the page as a weak pointer, which is usable only while a shared_ptr owns the page.
  if (target_.expired()) return nullptr;
  return std::make_shared<CDocxTextFrame>(weak_from_this());
}

std::shared_ptr<ITableTarget> CDocxLayoutPage::AddTable() {
  // A floating table stands in a text box of the page's anchor paragraph,
  // as the page's text lines do.
  auto target = AnchorTarget();
  if (!target) return nullptr;
  // The table gets a text line box made just for it, on the same target.
  auto table = std::make_shared<CDocxTable>(target, std::make_shared<CDocxTextLineBox>(target));
  return table;
}
