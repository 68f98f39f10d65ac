#pragma once

// CIteratorPath: a vector drawing of a page (kind 0x70030; 0x70040 also
// holds a text item drawn inside it): its box and matrix in the element
// base, a style record and its segments (straight or cubic Bézier).

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

enum PathItemType : uint32_t {
  kPageItemLineSegment = 0x70010,
  kPageItemBezierSegment = 0x70020,
  kPageItemPath = 0x70030,
  kPageItemTextPath = 0x70040,
};

// Stroke and fill of a path; colours as three components c0, c1, c2.
struct CIteratorPathStyle {
  uint8_t hasFill = 0;
  uint8_t fill[3] = {0, 0, 0};
  uint8_t hasStroke = 0;
  int32_t dashIndex = 0;
  uint32_t capFlag = 0;
  uint32_t strokeWidth = 0;  // whole points
  uint8_t stroke[3] = {0, 0, 0};
};

class CIteratorPath : public CIteratorElement {
 public:
  explicit CIteratorPath(uint32_t kind = kPageItemPath) : kind_(kind) {}
  uint32_t GetKind() const override { return kind_; }
  std::shared_ptr<CIteratorElement> Clone() const override;

  std::shared_ptr<CIteratorPathStyle> style;
  std::vector<PageElementRef> segments;
  PageElementRef text;  // kind 0x70040 only

 protected:
  CIteratorPath(const CIteratorPath&) = default;

 private:
  uint32_t kind_;
};

}  // namespace hwpx_iterator
