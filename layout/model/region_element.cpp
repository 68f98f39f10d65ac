/*
 * Groups graphics and paths under a rectangle fixed at construction, which added children do not
 * enlarge. AddChild flattens an added region into this one's lists instead of nesting it.
 */
#include "layout/model/region_element.h"

#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"

CRegionElement::CRegionElement(const CPdfiumRect& area) : CPageElement(LayoutItemKind::kGraphic) { rect = area; }

CRegionElement::~CRegionElement() = default;

std::shared_ptr<CPageElement> CRegionElement::MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage*) const {
  return MakeRasterRect(area);
}

void CRegionElement::AddChild(const std::shared_ptr<CPageElement>& element) {
  if (!element) return;
  switch (element->GetTypeCode()) {
    case PageElementType::kImage:
    case PageElementType::kRaster:
      graphicChildren.push_back(element);
      break;
    case PageElementType::kRegion: {
      // Without this test a region added to itself would insert its vectors into themselves and
      // then clear them, losing its children.
      if (element.get() == this) break;
      auto* region = static_cast<CRegionElement*>(element.get());
      graphicChildren.insert(graphicChildren.end(), region->graphicChildren.begin(), region->graphicChildren.end());
      pathChildren.insert(pathChildren.end(), region->pathChildren.begin(), region->pathChildren.end());
      // Emptying the source region keeps its children from being grouped by two regions at once.
      region->graphicChildren.clear();
      region->pathChildren.clear();
      break;
    }
    default:
      break;
  }
}
