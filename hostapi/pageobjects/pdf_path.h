#pragma once

// CPdfPath: the library's IPdfPath over a shared engine path (a path
// object's, a clip's or one of its own); Transform detaches it first.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_path.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfPath final : public CPdfRefCounted<IPdfPath> {
 public:
  explicit CPdfPath(CPdfiumPath path) : path_(std::move(path)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t GetPointCount() override;
  PdfPoint GetPoint(int64_t index) override;
  int32_t GetPointFlag(int64_t index) override;
  IPdfPath* Clone() override;
  PdfRect GetBoundingBox(IPdfGraphState* state) override;
  bool Transform(const PdfMatrix& matrix) override;

 private:
  ~CPdfPath() override = default;
  // True when `index` names a point; else 0x80131508.
  bool CheckIndex(int64_t index);

  CPdfiumPath path_;
};

// A path object sharing `path`; null with 0x8007000e when memory runs out.
IPdfPath* CreatePageObjectItemRef(const CPdfiumPath& path);
// The engine path of any IPdfPath: a library path's own (shared), or a new
// one copied from a host's slots 5 to 7. Empty for null, and for a host
// path whose count or flags make no path.
CPdfiumPath GetEnginePath(IPdfPath* path);
