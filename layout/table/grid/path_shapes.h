#pragma once

// The shape tests the collection steps ask of a path object: axis-aligned
// rectangles (whole path or per subpath), rounded rectangles, outlines
// traced into horizontal and vertical edge runs, frames completed from
// three sides, filled polygons approximated by a rectangle, and thin
// shapes standing in for lines. Points are mapped through the object's own
// matrix and then the walk matrix; the object's box (already in page
// space) through the walk matrix only. Rectangles come back as CGridBox
// records with id 0. No test changes the object.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/table/grid/grid_box.h"
#include "layout/table/grid/grid_tolerances.h"
#include "layout/table/grid/ruling_line.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumPathObject;

// Point flags the shape tests compare whole (a move, a plain line, a curve
// point; the close bit comes on top).
inline constexpr uint8_t kPathMovePoint = static_cast<uint8_t>(PdfiumPathPointType::kMoveTo);
inline constexpr uint8_t kPathLinePoint = static_cast<uint8_t>(PdfiumPathPointType::kLineTo);
inline constexpr uint8_t kPathCurvePoint = static_cast<uint8_t>(PdfiumPathPointType::kBezierTo);

// True when the n points (4 or 5) draw one rectangle whose sides alternate
// horizontal and vertical, each within 1.5 of its axis: a move, two plain
// lines, and then a plain line and a fifth line (closing or not), or a
// fourth line that may close the figure (the platform's form of the
// rectangle operator), whose closing side is checked too. *rect gets it,
// unmapped.
bool IsAxisRectangle(const CPdfiumPathPoint* points, size_t n, CPdfiumRect* rect);

// Appends one rectangle per rectangular subpath, in analysis space; true
// when at least one was found.
bool FindSubpathRectangles(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, std::vector<CGridBox>* out);

// True for a 17-point rounded rectangle (four corner curves joined by
// straight sides) whose corners take at most a quarter of each side.
bool MatchRoundedRectangle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, CGridBox* rect);

// Traces the outline into runs of consecutive straight segments on one
// line; curves, moves and closes end the runs, and runs shorter than the
// shortest line are not kept. The lists are appended to.
void TraceOutline(const CPdfiumPathObject& path, std::vector<CRulingLine>* horizontal,
                  std::vector<CRulingLine>* vertical, const CPdfiumMatrix& walk, const CGridTolerances& tolerances);

// True when the runs make a frame: two of each, or two parallel runs and
// one cross run, whose missing side is then appended (the cross run
// mirrored across the middle of the parallel runs' common span).
bool CompleteFrame(std::vector<CRulingLine>* horizontal, std::vector<CRulingLine>* vertical);

// True when a filled polygon of 5 to 50 points (not a plain rectangle)
// outlines a rectangle covering enough of its box.
bool ApproximateShapeRectangle(const CPdfiumPathObject& path, const CPdfiumMatrix& walk,
                               const CGridTolerances& tolerances, CGridBox* rect);

// True when a thin box's outline has one or two runs along it covering
// more than 0.8 of its length; *rect gets the box.
bool MatchThinShape(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, const CGridTolerances& tolerances,
                    CGridBox* rect);

// IsAxisRectangle over all points, else ApproximateShapeRectangle.
bool IsRectangularPath(const CPdfiumPathObject& path, const CPdfiumMatrix& walk, const CGridTolerances& tolerances,
                       CGridBox* rect);

// Sorts runs by RulingOrderLess with an insertion sort, which stays within
// the list whatever the (non-transitive) relation answers.
void SortRulings(std::vector<CRulingLine>* runs, const CGridTolerances& tolerances);
