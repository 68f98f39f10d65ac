#pragma once

// CHwpxTable: hp:tbl with its placement (hp:sz, hp:pos, hp:outMargin,
// hp:inMargin), its counts and its hp:tr rows of hp:tc cells.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/hwpx_iterator/section/shape_object.h"

namespace hwpx_iterator {

class CHwpxTableCell;

class CHwpxTable : public CHwpxShapeObject {
 public:
  explicit CHwpxTable(int32_t id) : CHwpxShapeObject("hp:tbl", id) {}

  void SetPageBreak(const std::string& v) { SetAttributeUtf8("pageBreak", v); }
  void SetRepeatHeader(bool v) { SetAttributeBool("repeatHeader", v); }
  void SetCellSpacing(int32_t v) { SetAttributeInt("cellSpacing", v); }
  void SetBorderFillIDRef(int64_t v) { SetAttributeLong("borderFillIDRef", v); }
  void SetNoAdjust(bool v) { SetAttributeBool("noAdjust", v); }
  void SetHasOldAddrInfo(bool v) { SetAttributeBool("hasOldAddrInfo", v); }
  void SetInvalidFormulas(bool v) { SetAttributeBool("invalidFormulas", v); }
  void SetSizeAuto(bool v) { SetAttributeBool("sizeAuto", v); }
  void SetRowCnt(uint32_t v) { SetAttributeInt("rowCnt", static_cast<int32_t>(v)); }
  void SetColCnt(uint32_t v) { SetAttributeInt("colCnt", static_cast<int32_t>(v)); }
  int32_t GetRowCnt() const { return GetAttributeInt("rowCnt"); }
  int32_t GetColCnt() const { return GetAttributeInt("colCnt"); }

  // One hp:tr with `cells` in ascending (row, column) address; the
  // caller's vector is not changed.
  void AddRow(const std::vector<std::shared_ptr<CHwpxTableCell>>& cells);
  void ClearRows();
  // A grid of default cells, each addressed.
  void SetTableSize(uint32_t rows, uint32_t cols);
  // The index-th hp:tc of the row-th hp:tr, by position; null when missing.
  CHwpxTableCell* GetCell(size_t row, size_t index) const;
};

// A table numbered "TABLE", wrapped "TIGHT", placed in its paragraph's
// column, with zero margins; counts are left to the caller.
std::shared_ptr<CHwpxTable> CreateDefaultTable(int32_t id);

}  // namespace hwpx_iterator
