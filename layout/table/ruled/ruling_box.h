#pragma once

// CRulingBox: a box closed by four rulings, two horizontal and two
// vertical, each reaching from one side of the box to the other. Its
// border is as thick as the rulings on average; it has no fill.

#include "layout/table/ruled/ruled_box.h"
#include "layout/table/ruled/ruled_line.h"

class CRulingBox final : public CRuledBox {
 public:
  CRulingBox(const CPdfiumRect& box, std::shared_ptr<CRuledLine> upperRuling, std::shared_ptr<CRuledLine> lowerRuling,
             std::shared_ptr<CRuledLine> leftRuling, std::shared_ptr<CRuledLine> rightRuling);
  ~CRulingBox() override;

  // The sources of the upper, lower, left and right ruling in this order;
  // empty when a ruling is missing.
  std::vector<std::shared_ptr<CPathElement>> GetSources() const override;
  // The mean of the four rulings' drawn thickness (each the thinnest of
  // its paths: a stroke's line width, a filled bar's narrow side); 0 when
  // one is missing.
  float GetBorderWidth() const override;
  // The border colour of the upper ruling's last source.
  const CPdfiumColor* GetBorderColor() const override;
  // Always null.
  const CPdfiumColor* GetFillColor() const override;
  // Always 255.
  uint32_t GetFillAlpha() const override;
  // True when no ruling is longer than its side of the box by 1.0 or more.
  bool IsTightFrame() const override;
  // The largest order number among the rulings' sources.
  uint64_t GetTopOrder() const override;

  std::shared_ptr<CRuledLine> upper;
  std::shared_ptr<CRuledLine> lower;
  std::shared_ptr<CRuledLine> left;
  std::shared_ptr<CRuledLine> right;

 private:
  bool HasRulings() const { return upper && lower && left && right; }
};
