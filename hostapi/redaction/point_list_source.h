#pragma once

// CPointListSource: a read-only view of a point list in the IPdfPath shape,
// lent to SetPath, InsertPath and the clip's SetPath, which copy the points
// during the call. It lives on the caller's stack; its reference count is
// never relied on to free it.

#include <atomic>

#include "api/public/pdf_path.h"
#include "hostapi/redaction/path_point_list.h"

class CPointListSource final : public IPdfPath {
 public:
  explicit CPointListSource(const RedactionPointList* points) : points_(points) {}

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refCount_; }
  int64_t Release() override { return --refCount_; }

  int32_t GetPointCount() override;
  PdfPoint GetPoint(int64_t index) override;
  int32_t GetPointFlag(int64_t index) override;
  // The other slots are not part of a point source.
  IPdfPath* Clone() override { return nullptr; }
  PdfRect GetBoundingBox(IPdfGraphState*) override { return {}; }
  bool Transform(const PdfMatrix&) override { return false; }

 private:
  const RedactionPointList* points_;
  std::atomic<int64_t> refCount_{1};
};
