#pragma once

#include <cstddef>
#include <vector>

// The two services of page element extraction that the ruled-table stage
// calls: the box-outline test of a path element and the removal of a page
// object from the layout run's private layers.

class CLayoutPage;
class CPathElement;
class CPdfiumPageObject;

// True when the element's path outlines a box whose sides are at least
// `minSide` long. Until extraction's segment test is linked in, only paths
// that the platform calls rectangles count.
bool IsBoxOutlinePath(const CPathElement& element, float minSide);

// Takes each of `objects` out of the first of the page's run layers that
// lists it (its first entry, forms searched depth first); an object listed
// twice takes two entries. Answers how many entries went. Only lists that
// do not own their objects change: the document's own lists and objects
// stay as they are, and a page without run layers loses nothing.
size_t RemoveFromRunLayers(CLayoutPage& page, const std::vector<const CPdfiumPageObject*>& objects);
