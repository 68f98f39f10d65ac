/*
 * Sorts the elements by their mapped bottom or left edge, then sweeps over them once, comparing
 * each with the reach of the open band. Later elements never start earlier, so one that clears the
 * reach closes that band for good and no finished band is looked at again.
 */
#include "layout/extract/band_cutter.h"

#include "layout/extract/safe_sort.h"
#include "layout/model/page_element.h"
#include "layout/model/rect_union.h"

bool BandOrderLess(uint32_t direction, const CPdfiumMatrix& matrix, const std::shared_ptr<CPageElement>& a,
                   const std::shared_ptr<CPageElement>& b) {
  if (!a || !b) return false;
  const CPdfiumRect ra = matrix.TransformRect(a->rect);
  const CPdfiumRect rb = matrix.TransformRect(b->rect);
  return direction == 1 ? ra.bottom < rb.bottom : ra.left < rb.left;
}

std::vector<CElementBand> CutIntoBands(const std::vector<std::shared_ptr<CPageElement>>& elements, uint32_t direction,
                                       const CPdfiumMatrix& matrix, float gap) {
  std::vector<CElementBand> bands;
  if (elements.empty()) return bands;
  std::vector<std::shared_ptr<CPageElement>> sorted = elements;
  SafeStableSort(sorted, [&](const std::shared_ptr<CPageElement>& a, const std::shared_ptr<CPageElement>& b) {
    return BandOrderLess(direction, matrix, a, b);
  });
  // The union of the band's mapped rectangles, grown as members join.
  CElementBand current = {sorted.front()};
  // A long early element can extend past those that follow it, so the last member's edge alone
  // would split bands too soon.
  CRectUnion reach;
  reach.Add(matrix.TransformRect(sorted.front()->rect));
  for (size_t i = 1; i < sorted.size(); ++i) {
    const CPdfiumRect r = matrix.TransformRect(sorted[i]->rect);
    const CPdfiumRect& g = reach.Get();
    // With a reach ending at 100 and a gap of 5, an element starting at 104 joins and one starting
    // at 105 opens a new band.
    const bool joins = direction == 1 ? g.top + gap > r.bottom : g.right + gap > r.left;
    if (joins) {
      current.push_back(sorted[i]);
      reach.Add(r);
    } else {
      bands.push_back(std::move(current));
      current = {sorted[i]};
      reach = CRectUnion();
      reach.Add(r);
    }
  }
  bands.push_back(std::move(current));
  return bands;
}
