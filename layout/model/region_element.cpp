#include "layout/model/region_element.h"

#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"

CRegionElement::CRegionElement(const CPdfiumRect& area) : CPageElement(LayoutItemKind::kGraphic) { rect = area; }

CRegionElement::~CRegionElement() = default;

std::shared_ptr<CPageElement> CRegionElement::MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage*) const {
  return MakeRasterRect(area);
}
