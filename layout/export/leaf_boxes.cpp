/*
 * Builds the leaf boxes of a page (text blocks, single lines, pictures, paths, tables) from the
 * page model. Each constructor stores its model pointers and calls Refresh, which derives the
 * rotation, the source rectangle, the device rectangle and the stacking order again from the
 * model. The order copies are renewed after every change of the device rectangle, so later code
 * that alters it has to do the same.
 */
#include "layout/export/leaf_boxes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/export/export_geometry.h"
#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"

namespace {

// The source rectangle of a single line turned a quarter, held to its
// first word's baseline across the reading direction.
CPdfiumRect HeldTurnedRect(const CPdfiumRect& rect, const CTextLine& line, const CTextFrame* frame) {
  // Without a frame, or in a vertical one, the rectangle stays as it is; so does text that is not
  // turned by 90 or 270 degrees.
  if (!frame || frame->vertical) return rect;
  const int32_t turn = frame->GetRotation();
  if (turn != 90 && turn != 270) return rect;
  const CPdfiumRect held = QuarterTurnedLineBox(line, turn);
  // Only the left and right edges shrink: 100..130 against a held box of 104..126 gives 104..126.
  // Bottom and top span the reading direction and are kept.
  return CPdfiumRect::FromLRBT(std::max(rect.left, held.left), std::min(rect.right, held.right), rect.bottom,
                               rect.top);
}

}  // namespace

void CLeafBox::TakeElementGeometry(const CPageElement& element) {
  sourceRect = element.rect;
  deviceRect = ToDevice(page, sourceRect);
  zOrder = ZOrderOf(element.orderNumber);
  RefreshOrderCopies();
}

CWordBox::CWordBox(const CTextParagraph* block, const CTextFrame* textFrame, const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kWord, boxPage), word(block), frame(textFrame) {
  source = block;
  Refresh();
}

void CWordBox::Refresh() {
  rotation = TextBoxRotation(page, frame);
  if (!word) return;
  TakeElementGeometry(*word);
  // Only a block of one line is narrowed, since the box of its first line would cut off further
  // lines.
  if (word->lines.size() == 1 && word->lines.front()) {
    sourceRect = HeldTurnedRect(sourceRect, *word->lines.front(), frame);
    deviceRect = ToDevice(page, sourceRect);
    RefreshOrderCopies();
  }
}

int32_t CWordBox::ComputeRotation() const { return TextBoxRotation(page, frame); }

CWordRunBox::CWordRunBox(const CTextLine* textLine, const CTextFrame* textFrame, const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kWordRun, boxPage), line(textLine), frame(textFrame) {
  source = textLine;
  Refresh();
}

// Members are initialised in declaration order, so line has to stay declared before ownLine_;
// otherwise get() would read a pointer already moved from.
CWordRunBox::CWordRunBox(std::shared_ptr<const CTextLine> ownLine, const CTextFrame* textFrame,
                         const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kWordRun, boxPage), line(ownLine.get()), frame(textFrame), ownLine_(std::move(ownLine)) {
  source = line;
  Refresh();
}

void CWordRunBox::Refresh() {
  rotation = TextBoxRotation(page, frame);
  // Cleared first, so that ComputeRotation does not answer an old slant angle once the line is no
  // longer slanted.
  slanted_ = false;
  if (!line) return;
  TakeElementGeometry(*line);
  SlantedLineGeometry slant;
  if (page && GetSlantedLineGeometry(*line, &slant)) {
    slanted_ = true;
    // A page rotation of 90 and a slant of 30.4 degrees give 59.6, rounded to 60. The remainder
    // keeps its sign, so ReduceRotation may receive a negative angle.
    const long turn = std::lround(static_cast<double>(PageRotationOf(page)) - slant.angle);
    slantRotation_ = rotation = ReduceRotation(static_cast<int32_t>(turn % 360));
    const CPdfiumPoint centre = page->PageToDevicePoint(slant.centre.x, slant.centre.y);
    // The box is the line's unturned extent around its centre: centre x 200 and width 80 give
    // 160..240. The slant itself is carried by rotation alone.
    deviceRect = CPdfiumRect::FromLRBT(centre.x - 0.5f * slant.width, centre.x + 0.5f * slant.width,
                                       centre.y - 0.5f * slant.height, centre.y + 0.5f * slant.height);
    RefreshOrderCopies();
    return;
  }
  sourceRect = HeldTurnedRect(sourceRect, *line, frame);
  deviceRect = ToDevice(page, sourceRect);
  RefreshOrderCopies();
}

int32_t CWordRunBox::ComputeRotation() const { return slanted_ ? slantRotation_ : TextBoxRotation(page, frame); }

CPictureBox::CPictureBox(const CPageElement* picture, const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kPicture, boxPage), element(picture) {
  source = picture;
  Refresh();
}

void CPictureBox::Refresh() {
  rotation = ElementBoxRotation(page);
  if (element) TakeElementGeometry(*element);
}

CGraphicBox::CGraphicBox(const CPathElement* pathElement, const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kGraphic, boxPage), path(pathElement) {
  source = pathElement;
  Refresh();
}

void CGraphicBox::Refresh() {
  rotation = ElementBoxRotation(page);
  if (path) TakeElementGeometry(*path);
}

CTableBox::CTableBox(CTableGrid* table, const CLayoutPage* boxPage)
    : CLeafBox(ExportBoxKind::kTable, boxPage), grid(table) {
  Refresh();
}

CPdfiumRect TableGridRect(const CTableGrid& table) {
  const CPageGrid* source = table.grid;
  // Fewer than two edges on either axis enclose no cell, which yields an empty rectangle.
  if (!source || source->rowEdges.size() < 2 || source->columnEdges.size() < 2) return {};
  return CPdfiumRect::FromLRBT(source->columnEdges.front().position, source->columnEdges.back().position,
                               source->rowEdges.front().position, source->rowEdges.back().position);
}

void CTableBox::Refresh() {
  // Without a grid everything is zeroed, so no geometry of an earlier Refresh survives.
  if (!grid || !grid->grid) {
    sourceRect = deviceRect = orderRect = {};
    rotation = orderRotation = zOrder = 0;
    return;
  }
  rotation = ElementBoxRotation(page);
  sourceRect = TableGridRect(*grid);
  deviceRect = ToDevice(page, sourceRect);
  RefreshOrderCopies();
  // The table takes the highest order among its cells' frames, for example 7 from 3 and 7.
  // Starting at 0, it never becomes negative, and a table without cell frames gets 0.
  int32_t highest = 0;
  const int32_t cellCount = static_cast<int32_t>(std::min<size_t>(grid->grid->cells.size(), INT32_MAX));
  for (int32_t i = 0; i < cellCount; ++i) {
    CTableCell* cell = nullptr;
    if (grid->TryGetCell(i, &cell) && cell && cell->frame) highest = std::max(highest, ZOrderOf(cell->frame->orderNumber));
  }
  zOrder = highest;
}
