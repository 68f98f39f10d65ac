#pragma once

// CIteratorTable: a table item (kind 0x10034; 0x10035 is a table form that
// builds nothing): rows of grid cells, a lattice of grid-line corners (R + 1
// rows of C + 1 points for R rows and C columns) and the table cells in
// table order. The helpers below check every index against the grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"
#include "writers/hwpx_iterator/iterator/page/iterator_table_cell.h"

namespace hwpx_iterator {

class CIteratorTable : public CIteratorElement {
 public:
  explicit CIteratorTable(uint32_t kind = kPageItemTableA) : kind_(kind) {}
  uint32_t GetKind() const override { return kind_; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  std::vector<std::vector<std::shared_ptr<CIteratorGridCell>>> rows;
  std::vector<std::vector<PagePoint>> lattice;
  std::vector<std::shared_ptr<CIteratorTableCell>> cells;

 protected:
  CIteratorTable(const CIteratorTable&) = default;

 private:
  uint32_t kind_;
};

// The cell's rectangle from the lattice; false when its span reaches past
// the lattice (or is reversed).
bool GetCellRect(const CIteratorTable& table, PageRect* rect, const CIteratorTableCell& cell);
// The first cell strictly containing `point`; false when none does.
bool FindCellAt(const CIteratorTable& table, const PagePoint& point, std::shared_ptr<CIteratorTableCell>* cell);
float GetColumnWidth(const CIteratorTable& table, size_t column);
int32_t SetColumnWidth(CIteratorTable* table, size_t column, float width);
int32_t SetRowHeight(CIteratorTable* table, size_t row, float height);
bool AreAllCellsEmpty(const CIteratorTable& table);
// Replaces `cells` by one cell over their rectangle; -1 when they do not
// form one.
int32_t MergeCells(CIteratorTable* table, const std::vector<std::shared_ptr<CIteratorTableCell>>& cells);

float CmToPoints(float cm);
float PointsToCm(float points);

}  // namespace hwpx_iterator
