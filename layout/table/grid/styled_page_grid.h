#pragma once

// CStyledPageGrid: the grid of page-element mode. Besides the plain grid
// it covers every rejected area with one-row filler cells, and it traces
// each ruled piece of its edges back to the path object that drew it to
// read the piece's width, colour and dash style.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/table/grid/grid_border.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/walk_layer.h"

class CPdfiumPathObject;
class CRulingStore;
struct CPdfiumMatrix;

class CStyledPageGrid : public CPageGrid {
 public:
  // A grid reading the ruling sources of `store` and the walk layers of
  // its analyser (both outlive the grid).
  CStyledPageGrid(int32_t group, const CGridTolerances& tolerances, const CRulingStore* store,
                  const std::vector<CWalkLayer>* layers);
  ~CStyledPageGrid() override;

  // The plain cells, then one filler cell per horizontal run of positions
  // no cell covers, bottom row first; no -2 remains.
  bool BuildCells() override;
  // Fills vertexBorders; always true.
  bool BuildBorders() override;

  // The border of `side` (GridBorderSide) of position (row, column); the
  // default record for any other side or a position outside the grid.
  CGridBorder GetBorder(int32_t row, int32_t column, int32_t side) const;

  // How far the path object a source names runs along the piece: the
  // longest overlap of its vertical (horizontal) segments lying within the
  // edge tolerance of the piece's position; 0 when the source names no
  // path.
  float MatchVerticalSource(const CRulingLine& piece, const CRulingSource& source);
  float MatchHorizontalSource(const CRulingLine& piece, const CRulingSource& source);
  // Fills both segment caches of `path` under `matrix`: the straight
  // segments of a visible stroke, or the rectangle of a visible fill.
  void DecomposePathSegments(const CPdfiumPathObject* path, const CPdfiumMatrix& matrix);

  // One record per vertex, row-major with width = column edges.
  std::vector<CGridVertexBorders> vertexBorders;

 private:
  // The segments that the sources of one ruling drew in one direction,
  // sorted by start, with the running maximum of their ends: the best
  // source of a piece is found among the segments reaching into it.
  struct CSourceSegment {
    float start;
    float end;
    float position;
    uint32_t source;  // index in the ruling's source list
  };
  struct CSourceSegments {
    std::vector<CSourceSegment> segments;
    std::vector<float> maxEnd;
  };

  float MatchSource(const CRulingLine& piece, const CRulingSource& source, bool vertical);
  // The segments of a source's path in one direction; null when it names
  // no path or the path has none.
  const std::vector<CRulingLine>* SegmentsOf(const CRulingSource& source, bool vertical);
  const CSourceSegments& SourceSegmentsOf(int32_t id, const std::vector<CRulingSource>& sources, bool vertical);
  // Styles a drawn piece [lo, hi] at `position` from the edge's lines.
  CGridBorder StylePiece(const CGridEdge& edge, const std::vector<const CRulingLine*>& lines, float lo, float hi,
                         float position, bool vertical);

  const CRulingStore* store_;
  const std::vector<CWalkLayer>* layers_;
  std::unordered_map<const CPdfiumPathObject*, std::vector<CRulingLine>> verticalSegments_;
  std::unordered_map<const CPdfiumPathObject*, std::vector<CRulingLine>> horizontalSegments_;
  // Paths decomposed already (whether or not they gave segments).
  std::unordered_set<const CPdfiumPathObject*> decomposed_;
  // By ruling id, for horizontal (0) and vertical (1) pieces.
  std::unordered_map<int32_t, CSourceSegments> sourceSegments_[2];
};
