#pragma once

// CPdfDecorationList: the underline or strike-out segments of a text
// range, a list of records the caller owns. Its enumerators copy the
// records out; they hold no reference on the list.

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_range_geometry.h"

class CPdfDecorationList final : public CPdfRefCounted<IPdfDecorationList> {
 public:
  explicit CPdfDecorationList(std::vector<PdfDecorationSegment> segments) : segments_(std::move(segments)) {}

  bool IsEmpty() override { return segments_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override { return static_cast<int32_t>(segments_.size()); }

 private:
  ~CPdfDecorationList() override = default;

  std::vector<PdfDecorationSegment> segments_;
};

// A list holding `segments`; null with 0x8007000e when memory runs out.
IPdfDecorationList* CreateDecorationList(std::vector<PdfDecorationSegment> segments);
