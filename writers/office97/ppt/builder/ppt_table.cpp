/*
 * Creates a group on the slide for the table and fills its first member, the group shape, with the
 * rectangle, the table properties and the row heights. NewRow passes the same group on, so the
 * cells' shapes are added to it after that member. When groupShape_ is null, nothing is written
 * for the table itself. Finish compares the rectangle from SetBounds with the members' anchors, so
 * it belongs after the last cell and border.
 */
#include "writers/office97/ppt/builder/ppt_table.h"

#include <algorithm>

#include "writers/office97/officeart/fopt_complex_part.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_table_row.h"

namespace ppt97 {

namespace {

constexpr uint16_t kPropProtection = 0x007F;
constexpr uint16_t kPropTableProperties = 0x039F;
constexpr uint16_t kPropTableRowProperties = 0x03A0;
constexpr uint32_t kGroupShapeFlags = officeart::kFspGroup | officeart::kFspHaveAnchor;

}  // namespace

CPptTable::CPptTable(const std::shared_ptr<CPptSlideDrawing>& slide) : slide_(slide) {
  if (!slide) return;
  auto group = slide->CreateGroupRecord();
  if (!group) return;
  auto shape = slide->CreateMemberShapeRecord(group);
  // Kept even if the shape record fails below, so rows still get a group for their cells.
  group_ = std::move(group);
  if (!shape) return;
  group_->members.push_back(officeart::MakeGroupMember(shape));
  officeart::InitFspgr(shape->shapeGroup);
  SetRecordInstance(shape->shapeProp.header, 0);
  shape->shapeProp.flags |= kGroupShapeFlags;
  SetRecordHeader(shape->shapePrimaryOptions.header, 3, 0, officeart::kRecTypeFopt, 0);
  officeart::EnsureFoptProperty(shape->shapePrimaryOptions.properties, kPropProtection)->SetValue(0x01000100);
  SetRecordHeader(shape->shapeTertiaryOptions1.header, 3, 0, officeart::kRecTypeTertiaryFopt, 0);
  auto table = officeart::EnsureFoptProperty(shape->shapeTertiaryOptions1.properties, kPropTableProperties);
  table->SetValue(table->GetValue() | 1u);
  groupShape_ = std::move(shape);
}

void CPptTable::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  placed_ = true;
  if (!groupShape_) return;
  officeart::SetFspgrRect(groupShape_->shapeGroup, bounds.y1, bounds.x1, bounds.x2, bounds.y2);
  InitClientAnchorHeader(groupShape_->clientAnchor);
  SetClientAnchorSmall(groupShape_->clientAnchor, bounds.y1, bounds.x1, bounds.x2, bounds.y2);
}

void CPptTable::SetRowHeights(const std::vector<int32_t>& heights) {
  if (heights.empty() || !groupShape_) return;
  auto& list = groupShape_->shapeTertiaryOptions1.properties;
  officeart::EnsureFoptProperty(list, kPropTableRowProperties)->opid |= 0xC000;
  auto array = officeart::EnsureFoptArrayProperty<officeart::CFoptValueArrayPart>(list, kPropTableRowProperties);
  // An array counts its elements in 16 bits; the page export's limits keep
  // a table's rows far below that, so the heights past it are dropped.
  const size_t count = heights.size() < 0xFFFF ? heights.size() : 0xFFFF;
  array->elements.reserve(count);
  // Runs from the last height to the first: {10, 20, 30} is stored as 30, 20, 10. With 65540
  // heights the bound is 5, so indexes 65539 down to 5 are kept.
  for (size_t i = heights.size(); i-- > heights.size() - count;) array->elements.push_back(static_cast<uint32_t>(heights[i]));
  array->nElems = array->nElemsAlloc = static_cast<uint16_t>(count);
  array->cbElem = 4;
}

void CPptTable::Finish() {
  // Without SetBounds the union would start from an all-zero rectangle and take in the slide's
  // origin.
  if (!group_ || !groupShape_ || !placed_) return;
  // Puts the corners in order, since the comparisons below take x1 and y1 as the smaller values.
  LayoutRect all{std::min(bounds_.x1, bounds_.x2), std::min(bounds_.y1, bounds_.y2), std::max(bounds_.x1, bounds_.x2),
                 std::max(bounds_.y1, bounds_.y2)};
  bool grown = false;
  for (const auto& member : group_->members) {
    auto shape = officeart::GroupMemberAsShape(member);
    if (!shape || shape == groupShape_ || IsRecordAbsent(shape->childAnchor.header)) continue;
    const auto& a = shape->childAnchor;
    // A border line keeps the direction of its segment, so its anchor can be reversed: xLeft 300
    // and xRight 100 count as 100 to 300.
    const int32_t left = std::min(a.xLeft, a.xRight), right = std::max(a.xLeft, a.xRight);
    const int32_t top = std::min(a.yTop, a.yBottom), bottom = std::max(a.yTop, a.yBottom);
    if (left < all.x1) all.x1 = left, grown = true;
    if (top < all.y1) all.y1 = top, grown = true;
    if (right > all.x2) all.x2 = right, grown = true;
    if (bottom > all.y2) all.y2 = bottom, grown = true;
  }
  if (!grown) return;
  // Both rectangles must stay equal to keep the members at their scale: a cell bottom at 408 in a
  // table ending at 400 moves both to 408. bounds_ keeps the rectangle the layout gave.
  officeart::SetFspgrRect(groupShape_->shapeGroup, all.y1, all.x1, all.x2, all.y2);
  SetClientAnchorSmall(groupShape_->clientAnchor, all.y1, all.x1, all.x2, all.y2);
}

std::shared_ptr<ITableRowTarget> CPptTable::NewRow() { return std::make_shared<CPptTableRow>(slide_.lock(), group_); }

}  // namespace ppt97
