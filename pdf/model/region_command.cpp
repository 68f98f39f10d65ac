#include "pdf/model/region_command.h"

#include <utility>

#include "platform/pdf/page/pdfium_page.h"

CRegionCommand::CRegionCommand(CPdfiumPage* page, const CPdfiumRect& rect, Callback callback)
    : CSwapObjectListCommand(page), page_(page), rect_(rect), callback_(std::move(callback)) {}

int32_t CRegionCommand::Apply() {
  if (ran_) return CSwapObjectListCommand::Apply();
  if (!page_) return 0;
  CPdfiumPageObjects* held = GetHeldList();
  held->RemoveAll();
  if (!AppendObjectCopies(page_, held)) return 0;
  if (callback_ && !callback_(page_, rect_)) {
    // The exchange puts the copy back on the page; the edited list goes.
    SwapObjectLists(page_, held);
    held->RemoveAll();
    return 0;
  }
  // The page holds the edited objects and the command the ones before.
  SetApplied(true);
  ran_ = true;
  return 1;
}
