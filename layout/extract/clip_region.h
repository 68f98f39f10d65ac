#pragma once

// CClipRegion: a clip made of a rectangle and any number of flattened clip
// paths, against which the element collector clips what a path fills,
// line by line. A clip path that is an axis-parallel rectangle only
// narrows the rectangle; an empty one empties the region.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/extract/edge_scanner.h"
#include "layout/extract/flat_path.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CGeomPath;

// Results of CClipRegion::ClipScannerSpan.
enum class ClipSpanResult : int32_t {
  kInside = 0,   // the span is entirely visible
  kOutside = 1,  // nothing of it is visible
  kPartial = 2,  // part of it is visible
  kNothing = 3,  // the path draws nothing on the line
};

class CClipRegion {
 public:
  // The region of the rectangle with corners (x0, y0) and (x1, y1).
  // Antialiased regions are not supported: `antialias` is kept only.
  CClipRegion(int32_t antialias, float x0, float y0, float x1, float y1);
  ~CClipRegion();
  CClipRegion(const CClipRegion&) = delete;
  CClipRegion& operator=(const CClipRegion&) = delete;

  // Clips the region by `path` under `matrix` (its sub-paths closed),
  // flattened with `curveBudget` (may be null) as CFlatPath takes it.
  void ClipToPath(const CGeomPath& path, const CPdfiumMatrix& matrix, float flatness, bool evenOdd,
                  size_t* curveBudget = nullptr);

  // Clips what `scanner`'s path fills on line y: the result and, unless
  // kOutside or kNothing, the visible span [*x0, *x1].
  ClipSpanResult ClipScannerSpan(CEdgeScanner& scanner, float y, float* x0, float* x1);

  size_t GetClipPathCount() const { return paths_.size(); }
  float xMin() const { return xMin_; }
  float yMin() const { return yMin_; }
  float xMax() const { return xMax_; }
  float yMax() const { return yMax_; }
  bool IsEmpty() const { return xMin_ > xMax_ || yMin_ > yMax_; }

 private:
  struct ClipPath {
    std::unique_ptr<CFlatPath> path;
    bool evenOdd;
    std::unique_ptr<CEdgeScanner> scanner;
  };
  // Clips `scanner`'s spans on the current line against `clip`.
  ClipSpanResult ClipAgainst(CEdgeScanner& scanner, CEdgeScanner& clip, float* x0, float* x1);

  int32_t antialias_;
  float xMin_, yMin_, xMax_, yMax_;
  std::vector<ClipPath> paths_;
  float currentY_;
};
