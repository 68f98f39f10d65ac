/*
 * Computes a worksheet's used area and places its cell data among the stored records.
 * CBiffSubstream::Write calls WriteAfter behind each listed record, and the record's id decides
 * what follows. UpdateDimensions has to run before that, since the Dimensions record goes out
 * ahead of the row blocks.
 */
#include "writers/office97/xls/biff_sheet.h"

#include <algorithm>

#include "writers/office97/xls/biff_col_info.h"
#include "writers/office97/xls/biff_dimensions.h"
#include "writers/office97/xls/biff_row.h"
#include "writers/office97/xls/biff_merge_cells.h"
#include "writers/office97/xls/xls_row_block.h"

namespace xls97 {

void CBiffSheet::UpdateDimensions() {
  bool any = false;
  uint32_t rowFirst = 0;
  uint32_t rowEnd = 0;
  uint16_t columnFirst = 0;
  uint16_t columnEnd = 0;
  for (const auto& block : blocks) {
    block->UpdateRowColumns();
    for (const auto& row : block->rows) {
      const bool cells = row->colMac > row->colMic;
      rowFirst = any ? std::min<uint32_t>(rowFirst, row->rw) : row->rw;
      // The end is one past the last row, in 32 bits because row 65535 gives 65536.
      rowEnd = std::max<uint32_t>(rowEnd, uint32_t{row->rw} + 1);
      if (cells) {
        // columnEnd 0 means no cells so far, as a row with cells has colMac of at least 1. Rows 2
        // and 5 with colMic 1 and colMac 4 give rows 2 to 6 and columns 1 to 4.
        columnFirst = columnEnd == 0 ? row->colMic : std::min(columnFirst, row->colMic);
        columnEnd = std::max(columnEnd, row->colMac);
      }
      any = true;
    }
  }
  if (!any) return;
  auto dimensions = GetTypedRecord<CBiffDimensions>(records, kDimensions);
  if (!dimensions) return;
  dimensions->rwMic = rowFirst;
  dimensions->rwMac = rowEnd;
  dimensions->colMic = columnFirst;
  dimensions->colMac = columnEnd;
}

void CBiffSheet::WriteAfter(const CBiffRecord& record, IBinaryStream* stream) {
  switch (record.GetType()) {
    case kDimensions:
      for (const auto& block : blocks) block->Write(stream);
      if (!drawing.empty()) stream->Write(drawing.data(), static_cast<int64_t>(drawing.size()));
      break;
    case kSelection:
      for (const auto& merge : mergeCells) merge->Write(stream);
      break;
    case kDefColWidth:
      for (const auto& info : colInfos) info->Write(stream);
      break;
    default:
      break;
  }
}

}  // namespace xls97
