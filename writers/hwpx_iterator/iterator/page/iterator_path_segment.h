#pragma once

// CIteratorPathSegment: one segment of a path in page points: a straight
// line (kind 0x70010) from p[0] to p[3], or a cubic Bézier (0x70020) from
// p[0] to p[3] with the control points p[1] and p[2].

#include <array>
#include <cstdint>
#include <memory>

#include "writers/hwpx_iterator/iterator/page/iterator_path.h"

namespace hwpx_iterator {

class CIteratorPathSegment : public CIteratorElement {
 public:
  // A straight segment.
  CIteratorPathSegment(PagePoint start, PagePoint end)
      : kind_(kPageItemLineSegment), p{start, start, end, end} {}
  // A cubic Bézier segment.
  CIteratorPathSegment(PagePoint p0, PagePoint p1, PagePoint p2, PagePoint p3)
      : kind_(kPageItemBezierSegment), p{p0, p1, p2, p3} {}
  uint32_t GetKind() const override { return kind_; }
  std::shared_ptr<CIteratorElement> Clone() const override {
    return std::shared_ptr<CIteratorElement>(new CIteratorPathSegment(*this));
  }

 private:
  uint32_t kind_;

 public:
  std::array<PagePoint, 4> p;

 protected:
  CIteratorPathSegment(const CIteratorPathSegment&) = default;
};

}  // namespace hwpx_iterator
