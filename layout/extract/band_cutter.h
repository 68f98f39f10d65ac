#pragma once

// CutIntoBands: one cut of an X-Y cut of page elements: the elements,
// ordered along one axis, split wherever one starts at least `gap` beyond
// everything the band so far holds. Direction 1 cuts into rows (bottom to
// top), any other value into columns (left to right).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"

class CPageElement;

using CElementBand = std::vector<std::shared_ptr<CPageElement>>;

// The bands of `elements` (unchanged; none may be null), each in sort
// order, rectangles mapped through `matrix`.
std::vector<CElementBand> CutIntoBands(const std::vector<std::shared_ptr<CPageElement>>& elements, uint32_t direction,
                                       const CPdfiumMatrix& matrix, float gap);
// With both rectangles mapped: bottom before bottom (direction 1), else
// left before left; a null element is never before another, nor another
// before it.
bool BandOrderLess(uint32_t direction, const CPdfiumMatrix& matrix, const std::shared_ptr<CPageElement>& a,
                   const std::shared_ptr<CPageElement>& b);
