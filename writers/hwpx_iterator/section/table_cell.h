#pragma once

// CHwpxTableCell: hp:tc, whose paragraphs sit in its hp:subList, followed
// by its span, size, margins and, once set, its address.

#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/section/shape_object.h"
#include "writers/hwpx_iterator/section/sub_list_holder.h"

namespace hwpx_iterator {

class CHwpxTableCell : public CHwpxSubListHolder {
 public:
  CHwpxTableCell() : CHwpxSubListHolder("hp:tc") {}

  void SetHeader(bool v) { SetAttributeBool("header", v); }
  void SetHasMargin(bool v) { SetAttributeBool("hasMargin", v); }
  void SetProtect(bool v) { SetAttributeBool("protect", v); }
  void SetDirty(bool v) { SetAttributeBool("dirty", v); }
  void SetBorderFillIDRef(int64_t v) { SetAttributeLong("borderFillIDRef", v); }
  void SetCellAddr(uint32_t row, uint32_t col);
  void SetCellSpan(uint32_t rowSpan, uint32_t colSpan);
  void SetCellSz(uint32_t width, uint32_t height);
  void SetCellMargin(const HwpxMargins& margins);
  // 0, 0 without an hp:cellAddr.
  void GetCellAddress(int32_t* row, int32_t* col) const;
};

// A cell with a centred horizontal sub-list, zero span, size and margins,
// and no address.
std::shared_ptr<CHwpxTableCell> CreateDefaultCell();

}  // namespace hwpx_iterator
