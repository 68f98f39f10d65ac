/*
 * Sorts a page's pictures and paths into drawing order, with position on the page settling ties.
 * Layout empties both page lists into one, holds very large pictures back, passes the rest through
 * OrderByCuts, then sorts by order number and deals the elements out again by kind. Because that
 * sort is stable, the cut order survives only among elements with equal order numbers.
 */
#include "layout/text/graphic_element_layout.h"

#include <algorithm>
#include <utility>

#include "layout/extract/band_cutter.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/rect_union.h"
#include "layout/text/limits.h"

namespace {

constexpr float kCutGap = 1.9f;

uint32_t OtherDirection(uint32_t direction) { return direction == 1 ? 2 : 1; }

}  // namespace

void OrderByCuts(PageElementList* list, uint32_t direction, bool retried) {
  if (list->empty() || (list->size() < 2 && !retried)) return;
  if (list->size() > kMaxCutElements) {
    CRectUnion all;
    for (const auto& element : *list) {
      // Null entries are skipped here because this branch returns before they are erased below.
      if (element) all.Add(element->rect);
    }
    list->assign(1, std::make_shared<CRasterElement>(all.Get()));
    return;
  }
  list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
  // Depth first, first band first: a list that splits no further goes to
  // the output as it is, so the output is the bands' concatenation in cut
  // order.
  struct Task {
    PageElementList elements;
    uint32_t direction;
    bool retried;
  };
  std::vector<Task> stack;
  stack.push_back({std::move(*list), direction, retried});
  // From here the list is the output, so it must be empty before bands are appended.
  list->clear();
  while (!stack.empty()) {
    Task task = std::move(stack.back());
    stack.pop_back();
    if (task.elements.empty() || (task.elements.size() < 2 && !task.retried)) {
      list->insert(list->end(), task.elements.begin(), task.elements.end());
      continue;
    }
    std::vector<CElementBand> bands = CutIntoBands(task.elements, task.direction, CPdfiumMatrix(), kCutGap);
    if (bands.size() > 1) {
      // Pushed last to first, so the first band is popped next and finished with all its sub-bands
      // before the second is touched.
      for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        stack.push_back({std::move(*band), OtherDirection(task.direction), false});
      }
    } else if (!task.retried) {
      // One band means no split on this axis; `retried` allows a single attempt on the other axis,
      // which keeps an uncuttable list from looping forever.
      stack.push_back({std::move(task.elements), OtherDirection(task.direction), true});
    } else {
      list->insert(list->end(), task.elements.begin(), task.elements.end());
    }
  }
}

int32_t CGraphicElementLayout::Layout(CLayoutPage* page) {
  if (!page) return -1;
  page_ = page;
  PageElementList elements(page->pictureElements.begin(), page->pictureElements.end());
  elements.insert(elements.end(), page->pathElements.begin(), page->pathElements.end());
  page->pictureElements.clear();
  page->pathElements.clear();
  if (!elements.empty()) {
    const CPdfiumRect box = page->GetPageSize();
    // On a 600 x 800 page the limit is 336000: a 600 x 600 picture is held back, a 500 x 600 one
    // is cut. Paths are cut at any size.
    const float limit = 0.7f * box.Width() * box.Height();
    PageElementList large;
    PageElementList rest;
    for (auto& element : elements) {
      // Dropping nulls here lets the sort below dereference every element.
      if (!element) continue;
      const bool big =
          element->GetKind() == LayoutItemKind::kGraphic && element->rect.Width() * element->rect.Height() > limit;
      (big ? large : rest).push_back(std::move(element));
    }
    OrderByCuts(&rest, 2, false);
    rest.insert(rest.end(), large.begin(), large.end());
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a->orderNumber < b->orderNumber; });
    for (auto& element : rest) {
      if (element->GetKind() == LayoutItemKind::kPath) {
        if (auto path = std::dynamic_pointer_cast<CPathElement>(element)) page->pathElements.push_back(std::move(path));
      } else if (element->GetKind() == LayoutItemKind::kGraphic) {
        page->pictureElements.push_back(std::move(element));
      }
    }
  }
  page_ = nullptr;
  return 0;
}
