/*
 * Numbers pages from 0 while the package lives and turns 12.5 points into 1250 units. StartPage
 * needs the target to be owned by a shared_ptr, because it calls shared_from_this.
 */
#include "writers/pages/pages_layout_target.h"

#include "layout/export/unit_rounding.h"
#include "writers/pages/pages_layout_page.h"
#include "writers/pages/pages_package.h"

namespace pages {

std::shared_ptr<ILayoutPage> CPagesLayoutTarget::StartPage() {
  if (!package_.lock()) return nullptr;
  uint32_t number = pageCounter_++;
  return std::make_shared<CPagesLayoutPage>(number, shared_from_this());
}

int32_t CPagesLayoutTarget::PointsToUnits(float points) { return RoundHalfAway(points * 100.0f); }

}  // namespace pages
