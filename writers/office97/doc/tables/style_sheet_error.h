#pragma once

// CStyleSheetError: the record format error of a style whose body is
// shorter than its cbStd, with the text "error read LPStd".

#include "writers/office97/officeart/format_error.h"

namespace doc97 {

class CStyleSheetError final : public ppt97::CFormatError {
 public:
  explicit CStyleSheetError(int64_t offset = -1) : ppt97::CFormatError(offset) {}
  const char* what() const noexcept override { return "error read LPStd"; }
};

}  // namespace doc97
