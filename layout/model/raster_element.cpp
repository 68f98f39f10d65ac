/*
 * Builds graphic elements that carry only an area: it goes into the inherited rect, and a raster
 * copy is a fresh element without the source.
 */
#include "layout/model/raster_element.h"

CRasterElement::CRasterElement(const CPdfiumRect& area, CPdfiumPageObject* source)
    : CPageElement(LayoutItemKind::kGraphic, source) {
  rect = area;
}

CRasterElement::~CRasterElement() = default;

std::shared_ptr<CPageElement> CRasterElement::MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage*) const {
  return MakeRasterRect(area);
}

std::shared_ptr<CPageElement> MakeRasterRect(const CPdfiumRect& area) {
  return std::make_shared<CRasterElement>(area);
}
