/*
 * Refreshes band rectangles from the bottom up: each column recomputes itself first, because the
 * band's union reads the rectangle that call has just written.
 */
#include "layout/model/text_band.h"

#include "layout/model/rect_union.h"

CTextBand::~CTextBand() = default;

void UpdateBandBounds(CTextBandVector::iterator first, CTextBandVector::iterator last) {
  for (; first != last; ++first) {
    CTextBand* band = first->get();
    if (!band) continue;
    CRectUnion columns;
    for (const auto& column : band->columns) {
      if (!column) continue;
      column->UpdateBounds();
      columns.Add(column->rect);
    }
    band->rect = columns.Get();
  }
}
