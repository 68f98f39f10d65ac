#pragma once

// CXlsXfList: the workbook's cell formats in order. An XF equal to one
// already listed, byte for byte (font, number format, alignment, borders,
// colours and fill), shares its index.

#include <cstdint>
#include <memory>
#include <vector>

namespace xls97 {

class CBiffXf;

class CXlsXfList {
 public:
  // The index of the first equal XF, or of `xf` appended.
  uint16_t FindOrAdd(const std::shared_ptr<CBiffXf>& xf);

  std::vector<std::shared_ptr<CBiffXf>> xfs;
};

}  // namespace xls97
