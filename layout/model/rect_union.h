#pragma once

// CRectUnion: the union of a run of rectangles, as the bounds updates of
// the text tree take it: it starts from the first member (normalised) and
// adds each further one with the platform's union; with no member it is
// the all-zero rectangle.

#include "platform/pdf/base/pdfium_rect.h"

class CRectUnion {
 public:
  void Add(const CPdfiumRect& rect) {
    if (empty_) {
      result_ = rect;
      result_.Normalize();
      empty_ = false;
    } else {
      result_.Union(rect);
    }
  }
  bool IsEmpty() const { return empty_; }
  // The union; all zero when nothing was added.
  const CPdfiumRect& Get() const { return result_; }

 private:
  CPdfiumRect result_;
  bool empty_ = true;
};
