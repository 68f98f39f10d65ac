#pragma once

// CPdfPointList: a snapshot list of points, filled once by its maker; and
// its cursor, which holds a reference on the list it walks. None of their
// operations touches the last error.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_point_list.h"

class CPdfPointList final : public CPdfRefCounted<IPdfPointList> {
 public:
  explicit CPdfPointList(std::vector<PdfPoint> points) : points_(std::move(points)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override { return points_.empty(); }
  IPdfPointListCursor* GetHead() override;
  IPdfPointListCursor* GetTail() override;
  int64_t GetCount() override { return static_cast<int64_t>(points_.size()); }

  const std::vector<PdfPoint>& Points() const { return points_; }

 private:
  ~CPdfPointList() override = default;

  const std::vector<PdfPoint> points_;
};

// What a cursor hands out through its private id: its list and position.
struct PointCursorState {
  const CPdfPointList* list = nullptr;
  bool started = false;
  size_t current = 0;  // the list's size off an element
};

class CPdfPointListCursor final : public CPdfRefCounted<IPdfPointListCursor> {
 public:
  // Adds a reference on `list`.
  CPdfPointListCursor(CPdfPointList* list, bool atEnd);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  PdfPoint GetCurrent() override;
  bool IsEqual(IPdfPointListCursor* other) override;
  bool Assign(IPdfPointListCursor* other) override;
  IPdfPointListCursor* Clone() override;

 private:
  ~CPdfPointListCursor() override;

  CPdfPointList* list_;
  PointCursorState state_;
};

// A new list of the points; null when it cannot be allocated.
IPdfPointList* MakePointListFromVector(std::vector<PdfPoint> points);

// Appends the points of any point list (read through its cursor) to
// `out`, at most `limit` of them; false for null or more than `limit`.
bool ReadPointVector(IPdfPointList* list, std::vector<PdfPoint>* out, size_t limit);
