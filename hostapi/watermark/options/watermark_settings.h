#pragma once

// CWatermarkSettings: the content of a watermark (type 0): the placement
// values and a source, whether it lies over the page content, the
// fixed-print switch and tiling.

#include <cstdint>

#include "hostapi/watermark/options/watermark_content_base.h"

class CWatermarkSettings final : public CWatermarkContentBase<IPdfWatermarkSettings> {
 public:
  CWatermarkSettings() : CWatermarkContentBase(kPdfWatermarkContent) {}

  IPdfArtifactContent* Clone() override;
  bool IsEqual(IPdfArtifactContent* other) override;
  bool GetOnTop() override { return Get(onTop_); }
  bool SetOnTop(bool onTop) override { return Set(&onTop_, onTop); }
  bool GetFixedPrint() override { return Get(fixedPrint_); }
  bool SetFixedPrint(bool fixedPrint) override { return Set(&fixedPrint_, fixedPrint); }
  bool GetTiled() override { return Get(tiled_); }
  bool SetTiled(bool tiled) override { return Set(&tiled_, tiled); }
  uint32_t GetTileXStep() override { return Get(tileXStep_); }
  bool SetTileXStep(uint32_t step) override { return Set(&tileXStep_, step); }
  uint32_t GetTileYStep() override { return Get(tileYStep_); }
  bool SetTileYStep(uint32_t step) override { return Set(&tileYStep_, step); }

 private:
  ~CWatermarkSettings() override = default;

  bool onTop_ = false;
  bool fixedPrint_ = false;
  bool tiled_ = false;
  uint32_t tileXStep_ = 100;
  uint32_t tileYStep_ = 100;
};
