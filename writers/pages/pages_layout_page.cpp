/*
 * Starts a page in the document and hands out builders for what stands on it. The constructor
 * fetches the model and advances the document; SetPageSize then reports the size, and the Add
 * methods make the elements. The target is held weakly, so a page doesn't keep it alive, and the
 * Add methods return null once it is gone.
 */
#include "writers/pages/pages_layout_page.h"

#include <algorithm>

#include "writers/pages/pages_group.h"
#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_package.h"
#include "writers/pages/pages_picture.h"
#include "writers/pages/pages_print_info_part.h"
#include "writers/pages/pages_shape.h"
#include "writers/pages/pages_table.h"
#include "writers/pages/pages_text_frame.h"
#include "writers/pages/pages_text_line.h"
#include "writers/pages/pages_word_run.h"

namespace pages {

CPagesLayoutPage::CPagesLayoutPage(uint32_t number, const std::shared_ptr<CPagesLayoutTarget>& target)
    : target_(target) {
  // With no target, package or document the page is still made, but model_ stays null and no part
  // is moved on.
  std::shared_ptr<CPagesPackage> package = target ? target->GetPackage() : nullptr;
  if (!package || !package->GetDocumentObject()) return;
  model_ = package->GetDocumentObject()->GetModel();
  package->GetDocumentObject()->AddPage(number);
}

void CPagesLayoutPage::SetPageSize(const LayoutPageSize& size) {
  size_ = size;
  auto target = target_.lock();
  if (!target) return;
  // Only the upper limit is applied here. A width of 3000000 units is cut to 2829717 and reported
  // as about 28297.17 points; 61200 passes unchanged as 612.
  size_.height = std::min(kPagesMaxPageSize, size_.height);
  size_.width = std::min(kPagesMaxPageSize, size_.width);
  if (target->GetPackage())
    CPagesPrintInfoPart::UpdatePageSize(model_, static_cast<float>(size_.width / 100.0),
                                        static_cast<float>(size_.height / 100.0));
}

// A new text line, picture or shape resets the model's shared geometry and graphic records, so the
// one before it has to be written by then.
std::shared_ptr<ITextLineTarget> CPagesLayoutPage::AddTextLine() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesTextLine>(target) : nullptr;
}

std::shared_ptr<IPictureTarget> CPagesLayoutPage::AddPicture() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesPicture>(target) : nullptr;
}

std::shared_ptr<IShapeTarget> CPagesLayoutPage::AddShape() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesShape>(target) : nullptr;
}

std::shared_ptr<ILayoutGroup> CPagesLayoutPage::AddGroup() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesGroup>(target) : nullptr;
}

std::shared_ptr<ITextFrameTarget> CPagesLayoutPage::AddTextFrame() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesTextFrame>(target) : nullptr;
}

std::shared_ptr<ITableTarget> CPagesLayoutPage::AddTable() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesTable>(target) : nullptr;
}

std::shared_ptr<IWordRunTarget> CPagesLayoutPage::AddWordRun() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesWordRun>(target) : nullptr;
}

}  // namespace pages
