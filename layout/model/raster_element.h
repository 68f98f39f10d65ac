#pragma once

// CRasterElement: the plain rectangle (kind 6, type 2). It marks an area of
// the page that is to be output as a picture: a shading, a text object
// drawn as an image, a clipped or masked path, the area of glyphs without
// usable Unicode. Its size is the rectangle's, its alphas 100; a raster
// copy is a new plain rectangle.

#include "layout/model/page_element.h"

class CRasterElement : public CPageElement {
 public:
  // Order number 0, no link, index -1; `source` (not owned) is the page
  // object it stands for, or null.
  explicit CRasterElement(const CPdfiumRect& area, CPdfiumPageObject* source = nullptr);
  ~CRasterElement() override;

  std::shared_ptr<CPageElement> MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage* page) const override;
  PageElementType GetTypeCode() const override { return PageElementType::kRaster; }
};

// A new plain rectangle for `area` with order number 0 and no source.
std::shared_ptr<CPageElement> MakeRasterRect(const CPdfiumRect& area);
