#pragma once

// The blank workbook every .xls output starts from, embedded from
// writers/office97/xls/templates/blank.xls (a compound file).

#include <cstddef>
#include <cstdint>

namespace xls97 {

extern const uint8_t kBlankWorkbook[];
extern const size_t kBlankWorkbookSize;

}  // namespace xls97
