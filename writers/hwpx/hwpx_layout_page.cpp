/*
 * Hands out the builders that write one page's content. Each Add call makes a new builder around
 * the page's shared layout target, through which the package and the registries are reached.
 * Without a target no builder is made and the page size is dropped.
 */
#include "writers/hwpx/hwpx_layout_page.h"

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_group.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_picture.h"
#include "writers/hwpx/hwpx_shape.h"
#include "writers/hwpx/hwpx_rotated_text.h"
#include "writers/hwpx/hwpx_table.h"
#include "writers/hwpx/hwpx_text_frame.h"
#include "writers/hwpx/hwpx_text_line.h"

namespace hwpx {

void CHwpxLayoutPage::SetPageSize(const LayoutPageSize& size) {
  if (!target_ || !target_->GetPackage()) return;
  // Lengths arrive in twentieths of a point and HWPUNIT is a hundredth of a point, hence the 5:
  // 612 points are 12240 units and become 61200. The 64-bit product can be clamped instead of
  // overflowing.
  auto hwpUnits = [](int32_t units) { return ClampToInt32(static_cast<int64_t>(units) * 5); };
  // The package takes a size only while the page is open, so this must come before the page's
  // first paragraph is written.
  target_->GetPackage()->SetPageSize(hwpUnits(size.width), hwpUnits(size.height));
}

std::shared_ptr<ITextLineTarget> CHwpxLayoutPage::AddTextLine() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextLine>(target_);
}

std::shared_ptr<ILayoutGroup> CHwpxLayoutPage::AddGroup() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxGroup>(target_);
}

std::shared_ptr<ITextFrameTarget> CHwpxLayoutPage::AddTextFrame() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextFrame>(target_);
}

std::shared_ptr<ITableTarget> CHwpxLayoutPage::AddTable() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTable>(target_);
}

std::shared_ptr<IWordRunTarget> CHwpxLayoutPage::AddWordRun() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxRotatedText>(target_);
}

std::shared_ptr<IPictureTarget> CHwpxLayoutPage::AddPicture() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxPicture>(target_);
}

std::shared_ptr<IShapeTarget> CHwpxLayoutPage::AddShape() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxShape>(target_);
}

}  // namespace hwpx
