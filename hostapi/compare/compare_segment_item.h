#pragma once

// CCompareSegmentItem: one straight step of a path between two of its
// points, in page space, each point with its path point type. Segments are
// the children of a path item and the finest difference of a path.

#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/compare_predicates.h"

namespace textedit::compare {

class CCompareSegmentItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // {start x, end x, start y, end y}, not put in order.
  PdfRect GetBBox() override;
  // Both end points within 2.1 and of the same point type.
  bool IsSame(CCompareItem* other) override;
  bool IsSimilar(CCompareItem*) override { return true; }

  const CComparePoint& GetStart() const { return start_; }
  const CComparePoint& GetEnd() const { return end_; }

 private:
  friend CCompareSegmentItem* NewSegmentItem(const CComparePoint&, const CComparePoint&, uint32_t,
                                             std::shared_ptr<CCompareState>);
  CCompareSegmentItem(const CComparePoint& start, const CComparePoint& end, uint32_t pageIndex,
                      std::shared_ptr<CCompareState> state);
  ~CCompareSegmentItem() override = default;

  // PairHash of the two points' coordinates in tenths of a unit.
  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  CComparePoint start_;
  CComparePoint end_;
};

// A segment from `start` to `end` (page space); null with 0x8007000e when
// memory runs out.
CCompareSegmentItem* NewSegmentItem(const CComparePoint& start, const CComparePoint& end, uint32_t pageIndex,
                                    std::shared_ptr<CCompareState> state);

}  // namespace textedit::compare
