#pragma once

// CBiffGlobals: the workbook globals substream. Loading takes its Font,
// Format and XF records out of the list into the style table; writing puts
// the table's fonts, formats and XFs right after BookBool and the palette
// (when one was made) right after TableStyles, and the drawing group
// (when a sheet has pictures) right after RecalcId, before the SST.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/xls/biff_substream.h"

namespace xls97 {

class CXlsStyleTable;

class CBiffGlobals final : public CBiffSubstream {
 public:
  static constexpr uint16_t kBookBool = 0x00DA;
  static constexpr uint16_t kTableStyles = 0x088E;
  static constexpr uint16_t kRecalcId = 0x01C1;

  explicit CBiffGlobals(std::shared_ptr<IBinaryStream> input);

  std::shared_ptr<CXlsStyleTable> styles;
  // The drawing-group records (BuildDrawings).
  std::vector<uint8_t> drawingGroup;

 protected:
  void WriteAfter(const CBiffRecord& record, IBinaryStream* stream) override;
};

}  // namespace xls97
