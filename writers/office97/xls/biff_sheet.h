#pragma once

// CBiffSheet: one worksheet substream, a copy of the stored worksheet.
// Writing puts the ColInfo records right after DefColWidth, the row blocks
// right after Dimensions, then the drawing, and the MergeCells records right after Selection.

#include <memory>
#include <vector>

#include "writers/office97/xls/biff_substream.h"

namespace xls97 {

class CBiffColInfo;
class CBiffMergeCells;
class CXlsPicture;
class CXlsRowBlock;

class CBiffSheet final : public CBiffSubstream {
 public:
  static constexpr uint16_t kDimensions = 0x0200;
  static constexpr uint16_t kSelection = 0x001D;
  static constexpr uint16_t kDefColWidth = 0x0055;

  explicit CBiffSheet(std::shared_ptr<IBinaryStream> input) : CBiffSubstream(std::move(input)) {}

  // Sets Dimensions from the rows and cells of the blocks: rows from the
  // smallest to the largest row + 1, columns likewise; unchanged without
  // a row.
  void UpdateDimensions();

  std::vector<std::shared_ptr<CXlsRowBlock>> blocks;
  std::vector<std::shared_ptr<CBiffMergeCells>> mergeCells;
  std::vector<std::shared_ptr<CBiffColInfo>> colInfos;
  std::vector<std::shared_ptr<CXlsPicture>> pictures;
  // The drawing records of the pictures (BuildDrawings), written after
  // the row blocks.
  std::vector<uint8_t> drawing;

 protected:
  void WriteAfter(const CBiffRecord& record, IBinaryStream* stream) override;
};

}  // namespace xls97
