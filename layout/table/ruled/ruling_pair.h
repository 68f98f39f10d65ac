#pragma once

// CRulingPair: two parallel rulings facing each other and the rectangle
// between them. A horizontal pair holds the upper ruling first and the
// lower second; its span runs across the common x-range from the lower
// ruling's bottom to the upper ruling's top. A vertical pair holds the
// left ruling first and the right second; its span runs from the left
// ruling's left to the right ruling's right across the common y-range.

#include <memory>

#include "layout/table/ruled/ruled_line.h"

struct CRulingPair {
  std::shared_ptr<CRuledLine> first;
  std::shared_ptr<CRuledLine> second;
  CPdfiumRect span;
};
