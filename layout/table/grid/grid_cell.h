#pragma once

// CGridCell: one cell of a page grid: its flags (GridCellFlags), its row
// and column ranges, its text when one is stored, and its background
// colour. A cell owns its stored text when kCellOwnsText is set, so cells
// move but are not copied.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPageGrid;

class CGridCell {
 public:
  CGridCell() = default;
  CGridCell(uint32_t cellFlags, int32_t cellRow, int32_t cellRowSpan, int32_t cellColumn, int32_t cellColumnSpan,
            CPageGrid* owner)
      : flags(cellFlags), row(cellRow), rowSpan(cellRowSpan), column(cellColumn), columnSpan(cellColumnSpan),
        grid(owner) {}
  CGridCell(CGridCell&&) noexcept = default;
  CGridCell& operator=(CGridCell&&) noexcept = default;
  CGridCell(const CGridCell&) = delete;
  CGridCell& operator=(const CGridCell&) = delete;

  // The cell's rectangle from its grid's edges: columns `column` to
  // `column + columnSpan`, rows `row` to `row + rowSpan`. The cell must
  // belong to a built grid.
  CPdfiumRect GetRect() const;
  // A copy of the stored text when kCellHasText is set; the header text
  // composed for it when kCellHasText and kCellComposedText are set and no
  // text is stored; otherwise empty.
  CPdfiumWideString GetText() const;
  // For a label cell (kCellLabel) with a stored text: drops trailing
  // spaces, underscores, full stops, colons, tabs and fullwidth colons,
  // then turns every remaining full stop into a space.
  void CleanText();

  // The stored text; null when none.
  const CPdfiumWideString* GetStoredText() const { return text_; }
  CPdfiumWideString* GetStoredText() { return text_; }
  // Stores a text the cell owns (kCellOwnsText is set).
  void SetOwnedText(CPdfiumWideString text);
  // Stores a text the cell does not own (kCellOwnsText is cleared).
  void SetTextReference(CPdfiumWideString* text);

  uint32_t flags = 0;
  // The cell's lowest row and its leftmost column, and how many rows and
  // columns it covers.
  int32_t row = 0;
  int32_t rowSpan = 1;
  int32_t column = 0;
  int32_t columnSpan = 1;
  // The owning grid (not owned).
  CPageGrid* grid = nullptr;
  // ARGB background colour; opaque white until a covering fill sets it.
  uint32_t fillColor = 0xFFFFFFFF;

 private:
  CPdfiumWideString* text_ = nullptr;
  std::unique_ptr<CPdfiumWideString> owned_;
};
