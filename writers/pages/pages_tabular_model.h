#pragma once

// CPagesTabularModel: the sf:tabular-model of one table being written:
// its grid of column widths and row heights, one stroke style per
// gridline segment, the cells of the datasource in a virtual grid 256
// columns wide (each entry's sf:ct is its distance from the entry before)
// and the cells covered by another cell's span. Rows and cells are made
// in reading order, each cell finished before the next.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesDocumentModel;
class CPagesStyleSheetPart;

// The grid is this many cells wide whatever the table's columns.
inline constexpr int64_t kPagesVirtualColumns = 256;

// What the model keeps of one cell.
struct PagesTabularCell {
  int64_t row = 0;
  int64_t column = 0;
  int32_t rowSpan = 0;
  int32_t columnSpan = 0;
  CXmlNode element;
  CXmlNode textBody;
};

enum PagesCellSide { kPagesTop, kPagesBottom, kPagesLeft, kPagesRight };

class CPagesTabularModel {
 public:
  CPagesTabularModel(CPagesStyleSheetPart* styles, CPagesDocumentModel* model, CXmlNode grid);

  // Points; widths first, then heights, which builds the gridlines.
  void SetColumnWidths(const std::vector<float>& widths);
  void SetRowHeights(const std::vector<float>& heights);
  // The next row's index.
  int64_t NewRow();
  bool IsCovered(const PagesTabularCell& cell) const;
  // Spans are kept inside the grid.
  void SetRowSpan(PagesTabularCell& cell, int32_t span);
  void SetColumnSpan(PagesTabularCell& cell, int32_t span);
  void SetFill(PagesTabularCell& cell, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
  CXmlNode GetTextBody(PagesTabularCell& cell);
  // The sf:stroke of a side's segment; no node outside the grid.
  CXmlNode GetBorder(const PagesTabularCell& cell, PagesCellSide side) const;
  // The empty-cell entry of a cell without one (a covered cell only
  // counts its place).
  void Finish(PagesTabularCell& cell);

  int64_t GetColumnCount() const { return columns_; }
  int64_t GetRowCount() const { return rows_; }

 private:
  CXmlNode Child(CXmlNode parent, std::string_view name, bool unique = false) const;
  void RebuildGridlines();
  void WriteDistance(CXmlNode entry);
  void EnsureElement(PagesTabularCell& cell);
  void MarkCovered(const PagesTabularCell& cell);

  CPagesStyleSheetPart* styles_;
  CPagesDocumentModel* model_;
  CXmlNode grid_;
  int64_t columns_ = 0;
  int64_t rows_ = 0;
  bool widthsSet_ = false;
  bool heightsSet_ = false;
  // [line][segment]: the sf:stroke of each gridline segment.
  std::vector<std::vector<CXmlNode>> vertical_;
  std::vector<std::vector<CXmlNode>> horizontal_;
  std::vector<std::vector<bool>> covered_;
  int64_t pending_ = 1;
  int64_t rowEndSkip_ = kPagesVirtualColumns + 1;
  int64_t rowsStarted_ = 0;
  bool anyEntry_ = false;
};

}  // namespace pages
