/*
 * Keeps the children of text containers sorted in reading order while they are added one by one,
 * and grows each box to cover them. AddChild picks a key edge and a direction from the rotation,
 * finds the place, inserts, and then calls ExtendBounds, which also renews the order copies that a
 * parent's AddChild will read as this box's key. A box should therefore be filled before it is
 * added, as later growth does not reach the parent. Groups share the growing but append without
 * sorting.
 */
#include "layout/export/container_boxes.h"

#include <algorithm>
#include <cmath>

#include "layout/export/export_geometry.h"
#include "layout/export/leaf_boxes.h"
#include "layout/model/text_paragraph.h"
#include "layout/model/text_frame.h"

namespace {

// The ordering key of a box in a frame or a line, by its order rotation.
float FrameOrLineKey(const CExportBox& box) {
  // Children of frames and lines stack across the text direction: downward at 0, leftward at 90,
  // upward at 180 and rightward at 270.
  switch (box.orderRotation) {
    case 90:
      return box.orderRect.left;
    case 270:
      return box.orderRect.right;
    case 180:
      return box.orderRect.bottom;
    default:
      return box.orderRect.top;
  }
}

// The ordering key of a box in a paragraph.
float ParagraphKey(const CExportBox& box) {
  // Children of a paragraph follow the text direction instead: rightward at 0, downward at 90,
  // leftward at 180 and upward at 270.
  switch (box.orderRotation) {
    case 90:
      return box.orderRect.bottom;
    case 270:
      return box.orderRect.top;
    case 180:
      return box.orderRect.right;
    default:
      return box.orderRect.left;
  }
}

}  // namespace

void UniteDeviceRect(CPdfiumRect* rect, const CPdfiumRect& other) {
  // A new box starts out empty, and that initial rectangle must not count as covered area.
  if (rect->IsEmpty()) {
    *rect = other;
  } else {
    rect->Union(other);
  }
}

CContainerBox::CContainerBox(ExportBoxKind kind, const CTextFrame* textFrame, int32_t z, const CLayoutPage* boxPage)
    : CExportBox(kind, boxPage), frame(textFrame) {
  source = textFrame;
  zOrder = z;
  rotation = TextBoxRotation(boxPage, textFrame);
  orderRotation = rotation;
  vertical = textFrame && textFrame->vertical ? 1 : 0;
}

// The child's z-order is ignored, because a container keeps the one of the item it was built for.
void CContainerBox::ExtendBounds(int32_t, const CPdfiumRect& childDevice) {
  if (!source) return;
  UniteDeviceRect(&deviceRect, childDevice);
  RefreshOrderCopies();
}

void CContainerBox::AddChild(std::shared_ptr<CExportBox> child) {
  if (!child) return;
  const bool paragraph = GetKind() == ExportBoxKind::kParagraph;
  // The direction comes from this box's rotation but the key edge from the child's, so both need
  // the same rotation for the order to hold.
  const bool ascending = paragraph ? (rotation == 0 || rotation == 90) : (rotation == 0 || rotation == 270);
  auto key = paragraph ? ParagraphKey : FrameOrLineKey;
  const float childKey = key(*child);
  // Whether an existing child goes after the new one.
  auto after = [&](const std::shared_ptr<CExportBox>& existing) {
    if (!existing) return false;
    const float existingKey = key(*existing);
    return ascending ? existingKey > childKey : childKey > existingKey;
  };
  // A NaN key makes each comparison false, so this child goes to the end, and later searches can
  // no longer rely on halving.
  if (std::isnan(childKey)) unordered_ = true;
  auto position = children.end();
  // Children that arrive in order are appended after this one test. With keys 10, 20, 30 a new 20
  // fails it and is placed before the 30, behind the equal key.
  if (!children.empty() && after(children.back())) {
    // The children are in order: the first one after the new child is
    // found by halving, unless a key that compares with nothing (or an
    // empty entry) broke the order.
    position = unordered_ ? std::find_if(children.begin(), children.end(), after)
                          : std::partition_point(children.begin(), children.end(),
                                                 [&](const std::shared_ptr<CExportBox>& c) { return !after(c); });
  }
  // Both values are read first because the move below empties the pointer.
  const int32_t childZ = child->zOrder;
  const CPdfiumRect childDevice = child->deviceRect;
  children.insert(position, std::move(child));
  ExtendBounds(childZ, childDevice);
}

bool CLineBox::GetRuleColor(uint8_t* red, uint8_t* green, uint8_t* blue) const {
  *red = *green = *blue = 0;
  if (ruleWidth == 0.0f || !ColorHasValue(ruleColor)) return false;
  // A rule colour that cannot be converted still counts as a rule and is reported as black,
  // whereas GetFillColor treats such a colour as no fill.
  if (!ColorToRgb(*ruleColor, red, green, blue)) *red = *green = *blue = 0;
  return true;
}

bool CLineBox::GetFillColor(uint8_t* red, uint8_t* green, uint8_t* blue) const {
  uint8_t r = 0, g = 0, b = 0;
  if (!ColorHasValue(fillColor) || !ColorToRgb(*fillColor, &r, &g, &b)) return false;
  // Only pure white counts as no fill; 254, 255, 255 is still a decoration. The outputs stay
  // untouched on false.
  if (r == 255 && g == 255 && b == 255) return false;
  *red = r;
  *green = g;
  *blue = b;
  return true;
}

bool CLineBox::HasDecoration() const {
  uint8_t r, g, b;
  return GetRuleColor(&r, &g, &b) || GetFillColor(&r, &g, &b);
}

CGroupBox::CGroupBox(const CLayoutPage* boxPage) : CExportBox(ExportBoxKind::kGroup, boxPage) {
  rotation = ElementBoxRotation(boxPage);
  orderRotation = rotation;
}

void CGroupBox::ExtendBounds(int32_t childZOrder, const CPdfiumRect& childDevice) {
  // The z-order starts at 0 and only rises: children at 3, 7 and 5 leave the group at 7.
  zOrder = std::max(zOrder, childZOrder);
  UniteDeviceRect(&deviceRect, childDevice);
  RefreshOrderCopies();
}

void CGroupBox::AddChild(std::shared_ptr<CExportBox> child) {
  if (!child) return;
  const int32_t childZ = child->zOrder;
  const CPdfiumRect childDevice = child->deviceRect;
  children.push_back(std::move(child));
  ExtendBounds(childZ, childDevice);
}

bool HoldsSingleLines(const CExportBox& line) {
  bool any = false;
  for (const auto& child : line.children) {
    // Skipped children do not affect the answer, so a line holding nothing else gives false.
    if (!child || child->GetKind() != ExportBoxKind::kWord || child->sourceRect.IsEmpty()) continue;
    const CTextParagraph* block = static_cast<const CWordBox&>(*child).word;
    if (!block || block->lines.size() != 1) return false;
    any = true;
  }
  return any;
}
