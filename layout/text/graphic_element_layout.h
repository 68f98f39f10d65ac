#pragma once

// CGraphicElementLayout: the page's path and graphic elements taken out of
// their lists, ordered by recursive band cuts (an overwhelming number of
// small graphics collapsed into one picture area first) and put back in
// drawing order.

#include <cstdint>
#include <memory>
#include <vector>

class CLayoutPage;
class CPageElement;

class CGraphicElementLayout {
 public:
  virtual ~CGraphicElementLayout() = default;

  // -1 for a null page; otherwise 0, with both lists in ascending drawing
  // order. Graphic elements larger than 70 % of the page take no part in
  // the cuts; everything else is ordered by OrderByCuts (direction 2).
  virtual int32_t Layout(CLayoutPage* page);

 private:
  CLayoutPage* page_ = nullptr;
};

using PageElementList = std::vector<std::shared_ptr<CPageElement>>;

// Orders the list by band cuts along `direction` (1 rows, other values
// columns), each band cut again along the other axis, until a list no
// longer splits either way; a list of more than 10000 elements becomes one
// raster element covering them all (order number 0). The bands are worked
// off an explicit stack, not by recursion.
void OrderByCuts(PageElementList* list, uint32_t direction, bool retried);
