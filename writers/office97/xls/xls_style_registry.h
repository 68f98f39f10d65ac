#pragma once

// CXlsStyleRegistry: turns the look of one cell into an XF of the style
// table (alignment, wrap, shrink, line styles, number format, fill, font
// and border colours) and answers its index.

#include <cstdint>
#include <memory>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CBiffXf;
class CXlsStyleTable;

class CXlsStyleRegistry final : public ICellStyleRegistry {
 public:
  explicit CXlsStyleRegistry(std::shared_ptr<CXlsStyleTable> styles) : styles_(std::move(styles)) {}

  // 0 without a style table.
  int32_t RegisterStyle(const CellStyle& style) override;
  // The XF RegisterStyle would add for `style`.
  std::shared_ptr<CBiffXf> BuildXf(const CellStyle& style);

 private:
  std::shared_ptr<CXlsStyleTable> styles_;
};

}  // namespace xls97
