/*
 * Turns the exporter's calls for one cell into fields of a shared cell record, which the row later
 * reads to write its sprms, and opens text bodies on that record's story. The record is held
 * weakly, so the setters do nothing once it is gone. Merge flags have to be set before text is
 * asked for, because a merged cell gives out no body.
 */
#include "writers/office97/doc/builder/doc_table_cell.h"

#include <cmath>
#include <cstdlib>

#include "writers/office97/doc/builder/doc_text_body.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

Brc MakeBrc(const TableCellBorder& border) {
  if (!border.drawn) return kNilBrc;
  const float eighths = border.width * 8.0f;
  uint8_t lineWidth = 0;
  // NaN and out-of-range floats have no defined conversion to uint8_t, so they are dealt with
  // before the cast. A width of 0.5 gives 4 eighths; 0.1 gives 0.8, which is cut to 0 and so ends
  // as the nil border.
  if (std::isnan(eighths) || eighths < 0.0f) {
    lineWidth = 0;
  } else if (eighths > 255.0f) {
    lineWidth = 255;
  } else {
    lineWidth = static_cast<uint8_t>(eighths);
  }
  if (lineWidth == 0) return kNilBrc;
  const uint32_t color = border.color;
  return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), 0,
          lineWidth, 1, 0, 0};
}

void CDocTableCell::SetHorizontalMerge(uint8_t merged) {
  if (auto record = record_.lock()) record->horizontallyMerged = merged;
}

void CDocTableCell::SetVerticalMerge(uint8_t merged) {
  if (auto record = record_.lock()) record->verticallyMerged = merged;
}

void CDocTableCell::SetBounds(const LayoutRect& bounds) {
  if (auto record = record_.lock()) {
    // The difference is taken in 64 bits so that edges far apart cannot overflow, then capped to
    // what the record's width holds.
    record->width = static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(bounds.x2) - bounds.x1),
                                                           INT32_MAX));
  }
}

void CDocTableCell::SetBorder(TableCellSide side, const LayoutRect&, const TableCellBorder& border) {
  CellSide cellSide = kCellTop;
  switch (side) {
    case TableCellSide::kTop: cellSide = kCellTop; break;
    case TableCellSide::kLeft: cellSide = kCellLeft; break;
    case TableCellSide::kRight: cellSide = kCellRight; break;
    case TableCellSide::kBottom: cellSide = kCellBottom; break;
  }
  if (auto record = record_.lock()) record->borders[cellSide] = MakeBrc(border);
}

void CDocTableCell::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto record = record_.lock()) {
    // A COLORREF: red in the low byte, the top byte 0 for a given colour.
    const uint32_t color = red | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16);
    record->shading = {SHD().cvFore, color, 0};
  }
}

std::shared_ptr<IWriterParagraph> CDocTableCell::NewParagraph() {
  auto record = record_.lock();
  if (!record || !record->story || record->horizontallyMerged || record->verticallyMerged) return nullptr;
  // The mark has to go in before the lookup below and before the body is made: both take the
  // story's last paragraph and would otherwise get the previous one.
  if (bodyCount_ > 0) record->story->AppendParagraphEnd(false);
  ++bodyCount_;
  // The paragraph the cell's next text goes into.
  auto paragraph = record->story->LastParagraphRun();
  if (paragraph) {
    ReplaceOrAppendSprm<CSprmPFInTable>(paragraph->sprms.Edit())->value = 1;
    ReplaceOrAppendSprm<CSprmPItap>(paragraph->sprms.Edit())->value = 1;
  }
  return std::make_shared<CDocTextBody>(record->story, file_.lock());
}

}  // namespace doc97
