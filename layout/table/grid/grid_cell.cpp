/*
 * Works out a grid cell's rectangle and text, and keeps kCellOwnsText in step with who holds the
 * stored string.
 */
#include "layout/table/grid/grid_cell.h"

#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/page_grid.h"

namespace {

// Label punctuation dropped from the end of a label's text.
constexpr wchar_t kLabelTrailers[] = L" _.:\t\uFF1A";

}  // namespace

CPdfiumRect CGridCell::GetRect() const {
  // A span ends at the edge after its last column: column 2 with span 3 runs from edge 2 to edge
  // 5.
  const auto& columns = grid->columnEdges;
  const auto& rows = grid->rowEdges;
  return CPdfiumRect::FromLRBT(columns[static_cast<size_t>(column)].position,
                               columns[static_cast<size_t>(column + columnSpan)].position,
                               rows[static_cast<size_t>(row)].position, rows[static_cast<size_t>(row + rowSpan)].position);
}

CPdfiumWideString CGridCell::GetText() const {
  if (!(flags & kCellHasText)) return {};
  if (text_) return *text_;
  if ((flags & kCellComposedText) && grid && grid->composeHeaderText) return grid->composeHeaderText(*grid, *this);
  return {};
}

void CGridCell::CleanText() {
  if (!(flags & kCellLabel) || !text_) return;
  // Trimming comes first, so "No.5.:" becomes "No 5" without a trailing space.
  text_->TrimRight(kLabelTrailers);
  text_->Replace(L".", L" ");
}

void CGridCell::SetOwnedText(CPdfiumWideString text) {
  owned_ = std::make_unique<CPdfiumWideString>(std::move(text));
  // The string lives on the heap, so this pointer stays valid when the cell is moved.
  text_ = owned_.get();
  flags |= kCellOwnsText;
}

void CGridCell::SetTextReference(CPdfiumWideString* text) {
  // This frees an owned string, so the new pointer must not refer to it.
  owned_.reset();
  text_ = text;
  flags &= ~static_cast<uint32_t>(kCellOwnsText);
}
