#pragma once

// The point and integer lists of the annotation objects (QuadPoints,
// Vertices, ink strokes, dash patterns), over CPdfValueList.

#include <cstdint>
#include <vector>

#include "api/public/pdf_integer_list.h"
#include "api/public/pdf_point_list.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_value_list.h"


using CPdfPointList = CPdfValueList<IPdfPointList, IPdfPointListCursor, PdfPoint, kPdfPointListId>;
using CPdfIntegerList = CPdfValueList<IPdfIntegerList, IPdfIntegerListCursor, int32_t, kPdfIntegerListId>;

// The list of point lists: a snapshot holding one reference on each
// element, walked by a cursor that holds the list.
class CPdfPointListList final : public CPdfRefCounted<IPdfPointListList> {
 public:
  // Takes over one reference on each element.
  explicit CPdfPointListList(std::vector<IPdfPointList*> items) : items_(std::move(items)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override { return items_.empty(); }
  IPdfPointListListCursor* GetHead() override;
  IPdfPointListListCursor* GetTail() override;
  int64_t GetCount() override { return static_cast<int64_t>(items_.size()); }

 private:
  ~CPdfPointListList() override;

  std::vector<IPdfPointList*> items_;
  // The cursor walks a list of element indices.
  friend class CPdfPointListListCursor;
};

// New lists of the values; null when they cannot be allocated.
IPdfPointList* MakePointListFromVector(std::vector<PdfPoint> points);
IPdfIntegerList* NewIntegerList(std::vector<int32_t> values);

// Appends the points (integers) of any list to `out`, at most `limit`;
// false for null or more than `limit`.
bool ReadPointVector(IPdfPointList* list, std::vector<PdfPoint>* out, size_t limit);
bool ReadIntegerList(IPdfIntegerList* list, std::vector<int32_t>* out, size_t limit);

// A list with one point list per stroke; null when it cannot be allocated.
IPdfPointListList* MakePointListList(const std::vector<std::vector<PdfPoint>>& strokes);
// The strokes of any list of point lists; false for null, more than
// `maxStrokes` strokes or more than `maxPoints` points in all.
bool ReadPointListList(IPdfPointListList* list, std::vector<std::vector<PdfPoint>>* out, size_t maxStrokes,
                       size_t maxPoints);
