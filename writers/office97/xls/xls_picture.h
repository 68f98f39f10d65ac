#pragma once

// CXlsPicture: one JPEG picture of a sheet, as the sheet exporter hands it
// over: the cell its top left corner is anchored to, the offsets into that
// cell and its size (EMU), and the picture's bytes. The sheet keeps it
// until the workbook is saved, when the drawing records are made from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/sheet_targets.h"

namespace xls97 {

class CXlsPicture final : public ISheetPictureTarget {
 public:
  // Pictures above this many bytes are dropped (a drawing-group record
  // counts its bytes in 32 bits).
  static constexpr int64_t kMaxBytes = int64_t{1} << 30;

  void SetName(const std::wstring&) override {}
  void SetId(uint64_t) override {}
  void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) override;
  void SetBounds(const LayoutRect& bounds) override;
  // Reads the whole stream; a stream that is empty, too large or cannot be
  // read leaves the picture without bytes (then not written).
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

  uint64_t row = 0;
  uint64_t column = 0;
  int64_t offsetX = 0;
  int64_t offsetY = 0;
  int64_t width = 0;
  int64_t height = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace xls97
