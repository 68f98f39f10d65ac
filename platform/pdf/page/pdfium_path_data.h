#pragma once

// CPdfiumPathData: the points of a path, each a CPdfiumPathPoint with its
// kind (move, line, Bezier) and the flag that closes the figure. Paths of
// page objects are shared through CPdfiumPath (copy on write).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_shared_state.h"

// Point kinds, with the platform's flag values; bit 1 closes the figure
// after the point.
enum class PdfiumPathPointType : uint8_t {
  kLineTo = 2,
  kBezierTo = 4,
  kMoveTo = 6,
};

// How a path is filled (and the rule of a clip path), with the
// platform's values: 0 not filled, 1 even-odd, 2 nonzero winding.
enum class PdfiumFillMode : uint8_t {
  kNone = 0,
  kEvenOdd = 1,
  kWinding = 2,
};

struct CPdfiumPathPoint {
  static constexpr uint8_t kCloseFlag = 1;
  static constexpr uint8_t kTypeMask = 6;

  float x = 0.0f;
  float y = 0.0f;
  uint8_t flags = static_cast<uint8_t>(PdfiumPathPointType::kMoveTo);

  constexpr CPdfiumPathPoint() = default;
  constexpr CPdfiumPathPoint(float px, float py, PdfiumPathPointType type, bool close = false)
      : x(px), y(py), flags(static_cast<uint8_t>(static_cast<uint8_t>(type) | (close ? kCloseFlag : 0))) {}

  PdfiumPathPointType GetType() const { return static_cast<PdfiumPathPointType>(flags & kTypeMask); }
  bool IsType(PdfiumPathPointType type) const { return GetType() == type; }
  bool IsClosing() const { return (flags & kCloseFlag) != 0; }
  CPdfiumPoint GetPoint() const { return {x, y}; }
  bool operator==(const CPdfiumPathPoint& other) const = default;
};

class CPdfiumPathData {
 public:
  CPdfiumPathData() = default;

  const std::vector<CPdfiumPathPoint>& GetPoints() const { return points_; }
  std::vector<CPdfiumPathPoint>& GetPoints() { return points_; }
  size_t GetPointCount() const { return points_.size(); }
  bool IsEmpty() const { return points_.empty(); }
  CPdfiumPoint GetPoint(size_t index) const { return points_[index].GetPoint(); }

  // Appends a point of `type`.
  void AppendPoint(const CPdfiumPoint& point, PdfiumPathPointType type, bool close = false);
  void AppendPoint(const CPdfiumPathPoint& point) { points_.push_back(point); }
  // Appends the closed rectangle with corners (left, bottom) and (right,
  // top): a move and three lines, the last one closing the figure.
  void AppendRect(float left, float bottom, float right, float top);
  void AppendRect(const CPdfiumRect& rect) { AppendRect(rect.left, rect.bottom, rect.right, rect.top); }
  // Sets the close flag of the last point (nothing for an empty path or
  // one that ends with a move).
  void ClosePath();
  // Appends every point of `other`, mapped through `matrix` when given.
  void Append(const CPdfiumPathData& other, const CPdfiumMatrix* matrix = nullptr);
  void Clear() { points_.clear(); }

  // Maps every point through `matrix`.
  void Transform(const CPdfiumMatrix& matrix);

  // The box of all points (empty rectangle at the origin for no points).
  CPdfiumRect GetBoundingBox() const;
  // The box widened for stroking with `lineWidth` (half of it on every
  // side) and, at the corners between segments, the miter tips that
  // `miterLimit` allows.
  CPdfiumRect GetBoundingBoxForStrokePath(float lineWidth, float miterLimit) const;

  // True when the path is one axis-aligned rectangle: a move and three
  // lines closing the figure, or a move and four lines back to the start.
  // *rect (optional) receives it, normalised.
  bool IsRect(CPdfiumRect* rect = nullptr) const;

  bool operator==(const CPdfiumPathData& other) const { return points_ == other.points_; }

 private:
  std::vector<CPdfiumPathPoint> points_;
};

// A shared, copy-on-write path.
using CPdfiumPath = CPdfiumSharedState<CPdfiumPathData>;
