#pragma once

// CCaptureResult: extraction of one page as the pipeline runs it: the
// capture context made from the request, captured, and kept for the
// unmapped-glyph step, with the OCR check reading words back through the
// context's recogniser.

#include <memory>

#include "layout/extract/capture_context.h"
#include "layout/pipeline/layout_region_recognizer.h"
#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_stages.h"

class CCaptureResult final : public IPageCapture {
 public:
  // Captures the requested page (a null page or document captures nothing).
  explicit CCaptureResult(const PageCaptureRequest& request);

  bool HasUnmappedGlyphs() const override;
  bool RasterizeGlyphRegions(const std::wstring& imagePath, std::vector<CPdfiumPageObject*>* objects) override;
  uint32_t GetRasterizedTextCount() const override { return capture_.rasterizedTextCount; }

 private:
  CLayoutRegionRecognizer recognizer_;
  CCaptureContext capture_;
};
