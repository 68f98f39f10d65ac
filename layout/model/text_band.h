#pragma once

// CTextBand: one band of a frame (kind 1): columns side by side, in
// reading order. Bands are held through shared pointers.

#include <list>
#include <memory>
#include <vector>

#include "layout/model/page_element.h"
#include "layout/model/text_column.h"

using CTextColumnList = std::list<std::unique_ptr<CTextColumn>>;

class CTextBand : public CPageElement {
 public:
  CTextBand() : CPageElement(LayoutItemKind::kTextBand) {}
  ~CTextBand() override;

  CTextColumnList columns;
};

using CTextBandVector = std::vector<std::shared_ptr<CTextBand>>;

// For each band of [first, last): updates each column (CTextColumn::
// UpdateBounds), then sets the band's rectangle to the union of its
// columns (all zero without columns). Empty entries are skipped.
void UpdateBandBounds(CTextBandVector::iterator first, CTextBandVector::iterator last);
