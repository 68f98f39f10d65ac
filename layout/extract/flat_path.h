#pragma once

// CFlatPath: a path flattened into straight edges under a matrix, curves
// cut into pieces until their control points lie within the flatness of
// the chord. Each edge knows whether it is horizontal, vertical or runs
// downwards (flipped), and its slopes. Sort orders the edges by their
// lower ends, as the edge scanner needs them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CGeomPath;

class CFlatPath {
 public:
  // Edge flags.
  static constexpr uint32_t kHorizontal = 16;
  static constexpr uint32_t kVertical = 32;
  static constexpr uint32_t kFlipped = 64;

  struct Edge {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // dx/dy and dy/dx for edges neither horizontal nor vertical, else 0.
    float dxdy = 0, dydx = 0;
    uint32_t flags = 0;

    // The lower end (y1 when flipped).
    float LowerY() const { return (flags & kFlipped) ? y1 : y0; }
    float LowerX() const { return (flags & kFlipped) ? x1 : x0; }
    float UpperY() const { return (flags & kFlipped) ? y0 : y1; }
  };

  CFlatPath() = default;
  // `path` mapped through `matrix` and flattened with `flatness`; with
  // `closeSubpaths` every sub-path whose end differs from its start gets
  // an edge back to it. Past extract_limits::kMaxFlatEdges edges curves
  // are taken as their chords. `curveBudget` (may be null) counts the
  // edges curve pieces may still add: the pieces a curve adds come off it,
  // and at zero curves are taken as their chords.
  CFlatPath(const CGeomPath& path, const CPdfiumMatrix& matrix, float flatness, bool closeSubpaths,
            size_t* curveBudget = nullptr);

  // Edges ascending by their lower end's y, then that end's x.
  void Sort();
  // True when the edges (in path order) are exactly the four sides of an
  // axis-parallel rectangle, each starting where the one before ended.
  bool IsAxisAlignedRect() const;

  size_t Size() const { return edges_.size(); }
  bool IsEmpty() const { return edges_.empty(); }
  const Edge& GetEdge(size_t index) const { return edges_[index]; }

 private:
  void AddEdge(float x0, float y0, float x1, float y1);
  void FlattenCurve(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, float flatness2);

  std::vector<Edge> edges_;
  size_t* curveBudget_ = nullptr;
};

// The outline box of `path` under `matrix`: flattened with closed
// sub-paths and sorted, {smallest x, largest x, the first edge's lower y,
// the largest upper y}, normalised; all zero without edges. `curveBudget`
// as for CFlatPath.
CPdfiumRect PathBounds(const CGeomPath& path, const CPdfiumMatrix& matrix, float flatness,
                       size_t* curveBudget = nullptr);
