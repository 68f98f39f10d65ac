#pragma once

// A region of the page as the analysis sees it: a table cell (kind 1) or a
// rectangle region (kind 2) that the layout pass made. The analysis gives
// each region a block of its own for the pieces inside it.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

namespace textedit::analysis {

struct AnalysisBlock;

inline constexpr int32_t kCellRegionKind = 1;
inline constexpr int32_t kRectRegionKind = 2;

class CAnalysisRegion {
 public:
  // The rectangle in page space.
  virtual CPdfiumRect GetRect() const = 0;
  virtual std::shared_ptr<AnalysisBlock> GetBlock() const = 0;
  virtual void SetBlock(const std::shared_ptr<AnalysisBlock>& block) = 0;
  // The order key of the region.
  virtual int32_t GetId() const = 0;
  virtual int32_t GetKind() const = 0;

  virtual ~CAnalysisRegion() = default;
};

// One table of two or more cells.
class CTableRegionSet {
 public:
  virtual int32_t GetCount() const = 0;
  // The cell's rectangle; the zero rectangle outside the range.
  virtual CPdfiumRect GetCellRect(int32_t index) const = 0;
  // The cell's region (kind 1), made on first request and kept; null
  // outside the range.
  virtual std::shared_ptr<CAnalysisRegion> GetCell(int32_t index) = 0;

  virtual ~CTableRegionSet() = default;
};

}  // namespace textedit::analysis
