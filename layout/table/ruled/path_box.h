#pragma once

// CPathBox: a box drawn by one path element: its rectangle is the
// element's, its border and fill those of the path object.

#include "layout/table/ruled/ruled_box.h"

class CPathBox final : public CRuledBox {
 public:
  explicit CPathBox(std::shared_ptr<CPathElement> element);
  ~CPathBox() override;

  // The element alone; empty without one.
  std::vector<std::shared_ptr<CPathElement>> GetSources() const override;
  // The stroke's line width through the path's matrix and the element's;
  // 0 for a path that is not stroked.
  float GetBorderWidth() const override;
  const CPdfiumColor* GetBorderColor() const override;
  // Null for a path that is not filled, is filled fully transparent or
  // whose fill colour has no components.
  const CPdfiumColor* GetFillColor() const override;
  // The general state's fill alpha; 255 without one.
  uint32_t GetFillAlpha() const override;
  // Always true.
  bool IsTightFrame() const override;
  // The element's order number; 0 without one.
  uint64_t GetTopOrder() const override;

  // The border colour of a drawing path: the stroke colour of a stroked
  // path when it has components, else its fill colour when that has them;
  // null without an element or path object.
  static const CPdfiumColor* BorderColorOf(const CPathElement* element);
  // The stroke's line width of a drawing path through the path's matrix
  // and the element's; 0 without an element or stroke.
  static float StrokeWidthOf(const CPathElement* element);

  std::shared_ptr<CPathElement> source;
};
