/*
 * Completes a plain page grid with filler cells and works out how each ruled piece between two
 * neighbouring vertices was drawn. For a piece, StylePiece goes from the edge to its best
 * overlapping ruling, from there to the ruling's sources in the store, and on to the path whose
 * segments cover the piece best. Segments are decomposed once per path and indexed once per ruling
 * id, and both caches last as long as the grid, so the store's sources must stay unchanged while
 * borders are built. GetBorder only reads the finished records, so BuildBorders has to run first.
 */
#include "layout/table/grid/styled_page_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/grid_paint.h"
#include "layout/table/grid/line_segment.h"
#include "layout/table/grid/path_shapes.h"
#include "layout/table/grid/ruling_store.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"

CStyledPageGrid::CStyledPageGrid(int32_t group, const CGridTolerances& set, const CRulingStore* store,
                                 const std::vector<CWalkLayer>* layers)
    : CPageGrid(group, set), store_(store), layers_(layers) {}

CStyledPageGrid::~CStyledPageGrid() = default;

bool CStyledPageGrid::BuildCells() {
  if (!CPageGrid::BuildCells()) return false;
  const int32_t rows = RowCount();
  const int32_t columns = ColumnCount();
  const size_t width = static_cast<size_t>(columns);
  // Coverage is worked out from the cells' spans before any filler is appended, so the fillers do
  // not influence it.
  std::vector<bool> covered(static_cast<size_t>(rows) * width, false);
  for (const CGridCell& cell : cells) {
    if (cell.rowSpan <= 0 || cell.columnSpan <= 0) continue;
    // Spans are clipped to the grid, so a cell that reaches past an edge cannot mark a position of
    // another row or write outside the vector.
    for (int32_t r = std::max(0, cell.row); r < std::min(rows, cell.row + cell.rowSpan); ++r) {
      for (int32_t c = std::max(0, cell.column); c < std::min(columns, cell.column + cell.columnSpan); ++c) {
        covered[static_cast<size_t>(r) * width + static_cast<size_t>(c)] = true;
      }
    }
  }
  for (int32_t r = 0; r < rows; ++r) {
    int32_t start = -1;
    auto close = [&](int32_t end) {
      // The index is read before the append, so it is the one the new filler gets, and the map
      // entries of the run then point to it. In a row of five columns where only column 2 is
      // covered, the fillers are columns 0 to 1 and columns 3 to 4.
      const int32_t index = static_cast<int32_t>(cells.size());
      cells.emplace_back(0, r, 1, start, end - start, this);
      for (int32_t c = start; c < end; ++c) cellMap[static_cast<size_t>(r) * width + static_cast<size_t>(c)] = index;
      start = -1;
    };
    for (int32_t c = 0; c < columns; ++c) {
      if (!covered[static_cast<size_t>(r) * width + static_cast<size_t>(c)]) {
        if (start < 0) start = c;
      } else if (start >= 0) {
        close(c);
      }
    }
    // A run that reaches the last column meets no covered position to end it, so it is closed
    // here.
    if (start >= 0) close(columns);
  }
  return true;
}

bool CStyledPageGrid::BuildBorders() {
  if (rowEdges.size() < 2 || columnEdges.size() < 2) return true;
  const size_t nR = rowEdges.size();
  const size_t nC = columnEdges.size();
  // Each vertex holds the piece going up from it and the piece going right from it. With 3 row
  // edges and 4 column edges there are 12 records; those on the top edge have no vertical piece
  // and those on the last column edge no horizontal one, and these keep their default.
  vertexBorders.assign(nR * nC, CGridVertexBorders{});
  for (size_t r = 0; r < nR; ++r) {
    for (size_t c = 0; c < nC; ++c) {
      CGridVertexBorders& record = vertexBorders[r * nC + c];
      if (r + 1 < nR && columnEdges[c].IsRuledAt(static_cast<int32_t>(r))) {
        record.vertical = StylePiece(columnEdges[c], verticalLines, rowEdges[r].position, rowEdges[r + 1].position,
                                     columnEdges[c].position, true);
      }
      if (c + 1 < nC && rowEdges[r].IsRuledAt(static_cast<int32_t>(c))) {
        record.horizontal = StylePiece(rowEdges[r], horizontalLines, columnEdges[c].position,
                                       columnEdges[c + 1].position, rowEdges[r].position, false);
      }
    }
  }
  return true;
}

CGridBorder CStyledPageGrid::StylePiece(const CGridEdge& edge, const std::vector<const CRulingLine*>& lines, float a,
                                        float b, float position, bool vertical) {
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  const float t = tolerances.edgeTolerance;
  CGridBorder border;
  // Set before any lookup, so a piece whose ruling, source or path cannot be found still counts as
  // drawn, with the default style.
  border.drawn = 1;
  // The edge's line that overlaps the piece most.
  const CRulingLine* best = nullptr;
  // Starting at the tolerance means a line must overlap the piece by more than that to be chosen;
  // of equal overlaps the first line wins.
  float bestOverlap = t;
  // The edge's lines are consecutive in `lines` from firstLine on, and their number is taken as
  // half the size of ruledSpans.
  const size_t candidates = edge.ruledSpans.size() / 2;
  for (size_t k = 0; k < candidates; ++k) {
    const size_t index = static_cast<size_t>(edge.firstLine) + k;
    if (index >= lines.size()) break;
    const CRulingLine& line = *lines[index];
    const float overlap = std::min(line.end, hi) - std::max(line.start, lo);
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = &line;
    }
  }
  if (!best || !store_) return border;
  const std::vector<CRulingSource>* sources = store_->FindSources(best->id);
  if (!sources) return border;
  // The source that runs furthest along the piece (more than the edge
  // tolerance), the earliest of equals: the same answer as matching every
  // source, found among the segments that reach into the piece.
  const CSourceSegments& index = SourceSegmentsOf(best->id, *sources, vertical);
  const auto& segments = index.segments;
  // The running maximum never falls, so a binary search works on it although the ends themselves
  // are unsorted. Everything before the result ends at or before lo. Ends 10, 40, 20 give maxima
  // 10, 40, 40, and with lo at 15 the scan starts at index 1.
  const size_t first = static_cast<size_t>(
      std::upper_bound(index.maxEnd.begin(), index.maxEnd.end(), lo) - index.maxEnd.begin());
  const CRulingSource* bestSource = nullptr;
  float bestMatch = t;
  uint32_t bestIndex = 0;
  // Segments are sorted by start, so the first one starting at or beyond hi ends the search.
  for (size_t k = first; k < segments.size() && segments[k].start < hi; ++k) {
    const CSourceSegment& segment = segments[k];
    if (std::fabs(segment.position - position) > t) continue;
    const float match = std::min(segment.end, hi) - std::max(segment.start, lo);
    // The scan runs in order of start, not of source, so equal matches need the explicit
    // comparison of source indexes to let the earliest source win.
    if (match > bestMatch || (bestSource && match == bestMatch && segment.source < bestIndex)) {
      bestMatch = match;
      bestIndex = segment.source;
      bestSource = &(*sources)[segment.source];
    }
  }
  if (!bestSource) return border;
  const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(bestSource->position);
  const CPdfiumPathObject* path = object ? object->AsPath() : nullptr;
  if (!path) return border;
  // The layer needs no check here: a source can only win through segments from SegmentsOf, which
  // refuses a null layer list and a layer index out of range.
  const CPdfiumMatrix& matrix = (*layers_)[bestSource->layerIndex].matrix;
  if (!path->colorState.HasRef()) {
    border.color = 0x00FFFFFF;
  } else {
    // A path that is both stroked and filled takes its stroke colour and stroke alpha. The alpha
    // goes into the top byte: alpha 255 with colour 0x112233 gives 0xFF112233.
    const uint32_t rgb = path->stroke ? StrokeColorRRGGBB(*path, 0xFFFFFF, 0) : FillColorRRGGBB(*path, 0xFFFFFF, 0);
    const int alpha = std::clamp(path->stroke ? StrokeAlphaByte(*path) : FillAlphaByte(*path), 0, 255);
    border.color = static_cast<uint32_t>(alpha) << 24 | rgb;
  }
  border.dashStyle = DashStyleOf(path->graphState.GetDashArray());
  if (path->fillMode == PdfiumFillMode::kNone) {
    border.width = StrokeWidth(*path, matrix);
  } else {
    CGridBox rect;
    // A filled bar is as thick as its rectangle measured across the piece, so a vertical piece
    // takes the width and a horizontal one the height; a filled path that is no rectangle counts
    // as 1. The stroke width comes on top: a bar 2 wide with a stroke width of 1 gives 3.
    border.width = IsRectangularPath(*path, matrix, tolerances, &rect)
                       ? (vertical ? rect.rect.Width() : rect.rect.Height())
                       : 1.0f;
    border.width += StrokeWidth(*path, matrix);
  }
  return border;
}

CGridBorder CStyledPageGrid::GetBorder(int32_t row, int32_t column, int32_t side) const {
  const int64_t nR = static_cast<int64_t>(rowEdges.size());
  const int64_t nC = static_cast<int64_t>(columnEdges.size());
  auto at = [&](int64_t r, int64_t c) -> const CGridVertexBorders* {
    if (r < 0 || c < 0 || r >= nR || c >= nC) return nullptr;
    // The 64-bit arithmetic keeps the column + 1 and row + 1 of the callers below from
    // overflowing. Before BuildBorders has filled the records the index is out of range, and the
    // answer is null.
    const size_t index = static_cast<size_t>(r * nC + c);
    return index < vertexBorders.size() ? &vertexBorders[index] : nullptr;
  };
  const CGridVertexBorders* vertex = nullptr;
  switch (side) {
    case kBorderLeft:
      vertex = at(row, column);
      return vertex ? vertex->vertical : CGridBorder{};
    case kBorderBottom:
      vertex = at(row, column);
      return vertex ? vertex->horizontal : CGridBorder{};
    case kBorderRight:
      // A right or top border is stored with the next vertex: the right side of position (1, 2) is
      // the vertical piece of vertex (1, 3), and its top is the horizontal piece of vertex (2, 2).
      // Neighbouring positions therefore share one record for their common side.
      vertex = at(row, static_cast<int64_t>(column) + 1);
      return vertex ? vertex->vertical : CGridBorder{};
    case kBorderTop:
      vertex = at(static_cast<int64_t>(row) + 1, column);
      return vertex ? vertex->horizontal : CGridBorder{};
    default:
      return {};
  }
}

float CStyledPageGrid::MatchVerticalSource(const CRulingLine& piece, const CRulingSource& source) {
  return MatchSource(piece, source, true);
}

float CStyledPageGrid::MatchHorizontalSource(const CRulingLine& piece, const CRulingSource& source) {
  return MatchSource(piece, source, false);
}

float CStyledPageGrid::MatchSource(const CRulingLine& piece, const CRulingSource& source, bool vertical) {
  const std::vector<CRulingLine>* segments = SegmentsOf(source, vertical);
  if (!segments) return 0.0f;
  float best = 0.0f;
  for (const CRulingLine& segment : *segments) {
    if (std::fabs(segment.position - piece.position) > tolerances.edgeTolerance) continue;
    // Segments that miss the piece give a negative overlap, which the starting value of 0
    // discards.
    best = std::max(best, std::min(segment.end, piece.end) - std::max(segment.start, piece.start));
  }
  return best;
}

const std::vector<CRulingLine>* CStyledPageGrid::SegmentsOf(const CRulingSource& source, bool vertical) {
  if (!source.position || !layers_ || source.layerIndex >= layers_->size()) return nullptr;
  const CWalkLayer& layer = (*layers_)[source.layerIndex];
  if (!layer.content) return nullptr;
  const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(source.position);
  const CPdfiumPathObject* path = object ? object->AsPath() : nullptr;
  if (!path) return nullptr;
  auto& cache = vertical ? verticalSegments_ : horizontalSegments_;
  auto found = cache.find(path);
  // The second test spares a path that gave nothing in this direction from being decomposed again.
  // It also matters for the other direction's cache, because DecomposePathSegments fills both and
  // appends, so a repeat would double the segments.
  if (found == cache.end() && !decomposed_.count(path)) {
    DecomposePathSegments(path, layer.matrix);
    found = cache.find(path);
  }
  return found == cache.end() ? nullptr : &found->second;
}

const CStyledPageGrid::CSourceSegments& CStyledPageGrid::SourceSegmentsOf(int32_t id,
                                                                          const std::vector<CRulingSource>& sources,
                                                                          bool vertical) {
  auto& byId = sourceSegments_[vertical ? 1 : 0];
  const auto found = byId.find(id);
  if (found != byId.end()) return found->second;
  CSourceSegments index;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::vector<CRulingLine>* segments = SegmentsOf(sources[i], vertical);
    if (!segments) continue;
    for (const CRulingLine& s : *segments) {
      // The stored number is the position in `sources`, which StylePiece uses to get back to the
      // source, so both must be given the same list for an id.
      index.segments.push_back({s.start, s.end, s.position, static_cast<uint32_t>(i)});
    }
  }
  std::stable_sort(index.segments.begin(), index.segments.end(),
                   [](const CSourceSegment& a, const CSourceSegment& b) { return a.start < b.start; });
  float maxEnd = -std::numeric_limits<float>::infinity();
  for (const CSourceSegment& s : index.segments) {
    maxEnd = std::max(maxEnd, s.end);
    index.maxEnd.push_back(maxEnd);
  }
  // References into an unordered_map stay valid when later entries are added, so the caller may
  // keep the returned index.
  return byId.emplace(id, std::move(index)).first->second;
}

void CStyledPageGrid::DecomposePathSegments(const CPdfiumPathObject* path, const CPdfiumMatrix& matrix) {
  if (!path) return;
  const CPdfiumPathData* data = path->path.GetObject();
  if (!data || data->GetPointCount() < 2) return;
  // Noted before the visibility tests, so an invisible path is not examined again either.
  decomposed_.insert(path);
  const bool faintStroke = path->generalState.HasRef() && StrokeAlphaByte(*path) <= kInvisibleAlphaByte;
  // A stroke too faint to see does not end the matter: the path goes on to the fill test below. A
  // visible stroke returns before it, so its fill gives no segments.
  if (path->stroke && !faintStroke) {
    const float half = StrokeWidth(*path, matrix) / 2;
    const CPdfiumMatrix toAnalysis = path->matrix * matrix;
    const std::vector<CPdfiumPathPoint>& p = data->GetPoints();
    size_t kept = 0;
    for (size_t k = 1; k < p.size() && kept < grid_limits::kMaxRulingCandidates; ++k) {
      // Only straight segments count, each running from the point before, whatever kind that point
      // is; the mask leaves just the type bits for the comparison.
      if ((p[k].flags & CPdfiumPathPoint::kTypeMask) != static_cast<uint8_t>(PdfiumPathPointType::kLineTo)) continue;
      const CPdfiumPoint a = toAnalysis.Transform(p[k - 1].GetPoint());
      const CPdfiumPoint b = toAnalysis.Transform(p[k].GetPoint());
      const CLineSegment s(a, b, static_cast<uint32_t>(-1), half, tolerances);
      if (s.kind == CLineSegment::kHorizontal) {
        // The position is the mean of both ends, so a slightly slanted line from y 100.0 to 100.4
        // lies at 100.2.
        horizontalSegments_[path].push_back({-1, half, std::min(a.x, b.x), std::max(a.x, b.x), (a.y + b.y) / 2});
        ++kept;
      } else if (s.kind == CLineSegment::kVertical) {
        verticalSegments_[path].push_back({-1, half, std::min(a.y, b.y), std::max(a.y, b.y), (a.x + b.x) / 2});
        ++kept;
      }
    }
    return;
  }
  if (path->fillMode == PdfiumFillMode::kNone) return;
  if (path->generalState.HasRef() && FillAlphaByte(*path) <= kInvisibleAlphaByte) return;
  CGridBox box;
  if (!IsRectangularPath(*path, matrix, tolerances, &box)) return;
  const CPdfiumRect& r = box.rect;
  // A thin rectangle becomes its centre line: one from 10 to 210 across and 99 to 101 up, classed
  // as horizontal, gives a segment from 10 to 210 at 100 with half width 1. One classed as a box
  // gives none.
  switch (ClassifyExtent({r.left, r.top}, {r.right, r.bottom}, tolerances.thinTolerance)) {
    case ExtentClass::kExtentHorizontal:
      horizontalSegments_[path].push_back({-1, (r.top - r.bottom) / 2, r.left, r.right, (r.bottom + r.top) / 2});
      break;
    case ExtentClass::kExtentVertical:
      verticalSegments_[path].push_back({-1, (r.right - r.left) / 2, r.bottom, r.top, (r.left + r.right) / 2});
      break;
    case ExtentClass::kExtentBox:
      break;
  }
}
