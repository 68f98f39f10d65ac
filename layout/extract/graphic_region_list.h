#pragma once

// Region helpers: the overlap test of the HTML page builder, the graphic
// region list with which the raster-graphics mode cuts a page's graphics
// out of its rendering as a few merged pictures, and the bounds update of
// a band from its columns.

#include <cstdint>
#include <list>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTextBand;

// True when the intersection of a and b covers more than `threshold` of
// a's area; false when a has no area.
bool RectOverlapRatioExceeds(const CPdfiumRect& a, const CPdfiumRect& b, float threshold);

// One region: a rectangle in device space and the smallest order number
// (low 32 bits) of the elements merged into it.
struct GraphicRegion {
  CPdfiumRect rect;
  int32_t order = 0;
};

struct CGraphicRegionList {
  std::list<GraphicRegion> regions;
  // Device space to page space, and page space to device space.
  CPdfiumMatrix inverse;
  CPdfiumMatrix pageMatrix;
};

// Appends a region for every path element (unless `skipPaths`) and then
// every element of the raster list, each rectangle mapped to device
// space; the list takes the page's matrices (an inverse that cannot be
// made leaves the list's as it was).
void CollectGraphicRegions(CGraphicRegionList& list, const CLayoutPage& page, bool skipPaths);
// Whether two regions should merge: one holds the other, each covers
// more than 0.9 of the other, or a's top lies within 3 of b's bottom
// (along y only, wherever they lie along x).
bool RectsNearlySame(const CPdfiumRect& a, const CPdfiumRect& b);
// One merging pass: sorted (by left and bottom together), merged into the
// first nearly-same region so far, thin regions dropped.
void MergeGraphicRegions(CGraphicRegionList& list);
// Removes regions under 1 wide or 1 high.
void DropThinRegions(CGraphicRegionList& list);

// Updates each column of the band from its words up, then the band's
// rectangle to the union of its columns (all zero without columns).
void UpdateGroupBounds(CTextBand& band);
