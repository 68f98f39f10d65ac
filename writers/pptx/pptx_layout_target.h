#pragma once

// CPptxLayoutTarget: the presentation's side of page export. StartPage
// adds a slide linked to the first layout of the first master and hands
// out its builder; the conversions give EMU for lengths (12700 a point),
// hundredths of a point for font sizes and text spacing, and thousandths
// of a percent for colour components and alphas.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

class CPptxPackage;
class CPptxSlidePart;

class CPptxLayoutTarget : public ILayoutTarget {
 public:
  explicit CPptxLayoutTarget(std::shared_ptr<CPptxPackage> package);
  // A target of no package whose one page is `slide` (a slide built ahead
  // of its turn); StartPage hands it out once.
  static std::shared_ptr<CPptxLayoutTarget> OverSlide(std::shared_ptr<CPptxSlidePart> slide);

  // A new slide and its builder; null without a package, without a layout
  // to link the slide to, or when the package makes no slide.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Points x 12700, rounded half away from zero (saturating).
  int32_t PointsToUnits(float points) override;
  // Points x 100, rounded the same way.
  int32_t FontSizeToUnits(float points) override;
  // component / 255 x 100000, truncated (0..255 give 0..100000).
  uint32_t ColorComponent(int32_t component) override;
  int32_t PointsToTextUnits(float points) override;
  float TextUnitsPerPoint() override { return 100.0f; }
  float UnitsPerPoint() override { return 12700.0f; }
  uint32_t GetLayoutFamily() override { return kLayoutFamilyPresentation; }
  uint32_t GetKind() override { return kLayoutTargetPptx; }
  int32_t GetMaxPageSize() override { return 32256; }
  int32_t GetMinPageSize() override { return 576; }

 private:
  std::shared_ptr<CPptxPackage> package_;
  std::shared_ptr<CPptxSlidePart> slide_;
};
