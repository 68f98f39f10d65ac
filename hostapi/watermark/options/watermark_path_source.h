#pragma once

// CWatermarkPathSource: a path filled in a colour. The path is shared by
// reference; the colour is kept as a copy.

#include <optional>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_watermark_source.h"
#include "platform/pdf/page/pdfium_color.h"

class CWatermarkPathSource final : public CPdfRefCounted<IPdfWatermarkPathSource> {
 public:
  uint32_t GetSourceType() override;
  IPdfWatermarkSource* Clone() override;
  // Equal paths: as many points, each within 0.01; equal colours: the same
  // red, green and blue at 0-255.
  bool IsEqual(IPdfWatermarkSource* other) override;
  IPdfPath* GetPath() override;
  bool SetPath(IPdfPath* path) override;
  IPdfColor* GetColor() override;
  bool SetColor(IPdfColor* color) override;

 private:
  ~CWatermarkPathSource() override = default;

  PdfRef<IPdfPath> path_;
  std::optional<CPdfiumColor> color_;
};
