#pragma once

// CBackgroundContent: the content of a background (type 2): the
// watermark placement values and a source.

#include "hostapi/watermark/options/watermark_content_base.h"

class CBackgroundContent final : public CWatermarkContentBase<IPdfBackgroundContent> {
 public:
  CBackgroundContent() : CWatermarkContentBase(kPdfBackgroundContent) {}

  IPdfArtifactContent* Clone() override;
  bool IsEqual(IPdfArtifactContent* other) override;

 private:
  ~CBackgroundContent() override = default;
};
