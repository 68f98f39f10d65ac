#pragma once

// CEdgeScanner: which x ranges a flattened path fills on a horizontal
// line, by the even-odd or the nonzero winding rule. The crossings of the
// line asked last are kept, and a search starts at the first edge that can
// still reach the line, so that a scan from the bottom up is linear in the
// number of edges.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFlatPath;

class CEdgeScanner {
 public:
  // A scanner over `path` (sorted; not owned). `evenOdd` non-zero selects
  // the even-odd rule.
  CEdgeScanner(const CFlatPath* path, int32_t evenOdd);

  // The extent of what the path crosses on line y: false when nothing.
  bool GetSpanBounds(float y, float* x0, float* x1);
  // The next filled span of the line last computed; false when none is
  // left.
  bool NextSpan(float* x0, float* x1);
  // Starts the span iteration of the current line again.
  void RestartSpans();

  float xMin() const { return xMin_; }
  float yMin() const { return yMin_; }
  float xMax() const { return xMax_; }
  float yMax() const { return yMax_; }
  bool IsEvenOdd() const { return evenOdd_ != 0; }

 private:
  struct Crossing {
    float x0;
    float x1;
    int32_t count;
  };
  void ComputeCrossings(float y);
  bool Inside() const { return evenOdd_ ? (winding_ & 1) != 0 : winding_ != 0; }

  const CFlatPath* path_;
  int32_t evenOdd_;
  float xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
  float currentY_ = 0;
  bool computed_ = false;
  size_t cursor_ = 0;
  int32_t winding_ = 0;
  size_t firstEdge_ = 0;
  std::vector<Crossing> crossings_;
};
