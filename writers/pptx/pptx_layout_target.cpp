/*
 * Supplies the slide that an exported page is written to and turns the layout's points and colour
 * components into the integers a presentation stores. Slides come from one of two sources: a
 * package, which adds a new one per call, or the single slide given to OverSlide. The conversions
 * use no state, so they work the same for both.
 */
#include "writers/pptx/pptx_layout_target.h"

#include <algorithm>

#include "layout/export/unit_rounding.h"
#include "writers/pptx/pptx_layout_page.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_slide_master_part.h"
#include "writers/pptx/pptx_slide_part.h"

CPptxLayoutTarget::CPptxLayoutTarget(std::shared_ptr<CPptxPackage> package) : package_(std::move(package)) {}

std::shared_ptr<CPptxLayoutTarget> CPptxLayoutTarget::OverSlide(std::shared_ptr<CPptxSlidePart> slide) {
  auto target = std::make_shared<CPptxLayoutTarget>(std::shared_ptr<CPptxPackage>());
  target->slide_ = std::move(slide);
  return target;
}

std::shared_ptr<ILayoutPage> CPptxLayoutTarget::StartPage() {
  // The move empties slide_, so the next call falls through to the null package_ and returns null.
  if (slide_) return std::make_shared<CPptxLayoutPage>(std::move(slide_));
  // Master and layout are checked before AddSlide, so a missing layout leaves no unlinked slide
  // registered.
  if (!package_ || package_->GetSlideMasters().empty()) return nullptr;
  const std::shared_ptr<CPptxSlideMasterPart>& master = package_->GetSlideMasters().front();
  if (!master || master->GetLayouts().empty()) return nullptr;
  std::shared_ptr<CPptxSlidePart> slide = package_->AddSlide();
  if (!slide) return nullptr;
  slide->AddLayoutRelationship(master->GetLayouts().front());
  return std::make_shared<CPptxLayoutPage>(std::move(slide));
}

int32_t CPptxLayoutTarget::PointsToUnits(float points) { return RoundHalfAway(points * 12700.0f); }

int32_t CPptxLayoutTarget::FontSizeToUnits(float points) { return RoundHalfAway(points * 100.0f); }

uint32_t CPptxLayoutTarget::ColorComponent(int32_t component) {
  // For example, 128 gives 50196.08, stored as 50196; a negative component is clamped to 0 before
  // the unsigned cast.
  double value = component / 255.0 * 100000.0;
  return static_cast<uint32_t>(std::clamp(value, 0.0, 4294967295.0));
}

int32_t CPptxLayoutTarget::PointsToTextUnits(float points) { return FontSizeToUnits(points); }
