#pragma once

// CRegionElement: a group of graphic and path elements that the element
// filter outputs together (kind 6, type 4). Its size is its rectangle's,
// its alphas 100; a raster copy is a plain rectangle. Destroying it
// releases both child lists.

#include <memory>
#include <vector>

#include "layout/model/page_element.h"

class CPathElement;

class CRegionElement : public CPageElement {
 public:
  explicit CRegionElement(const CPdfiumRect& area);
  ~CRegionElement() override;

  std::shared_ptr<CPageElement> MakeRasterCopy(const CPdfiumRect& area, const CLayoutPage* page) const override;
  PageElementType GetTypeCode() const override { return PageElementType::kRegion; }

  // Adds a graphic element by its class: an image or a plain rectangle
  // joins the graphic children; a region hands over its graphic and path
  // children (it is not kept itself); any other element adds nothing.
  void AddChild(const std::shared_ptr<CPageElement>& element);

  // The graphic elements (kind 6) and path elements the region groups.
  std::vector<std::shared_ptr<CPageElement>> graphicChildren;
  std::vector<std::shared_ptr<CPathElement>> pathChildren;
};
