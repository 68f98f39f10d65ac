#pragma once

// CRegionPictureCommand: covers a rectangle of a page with a rendered
// picture of that rectangle (four pixels per point), undoably. The first
// Apply renders the picture, asks the callback (an OCR pass over the
// region, say) and adds the picture on top of the page's objects; Revert
// and later Applies exchange the page's object list with the one the
// command holds.

#include <functional>

#include "pdf/model/swap_object_list_command.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPage;

class CRegionPictureCommand : public CSwapObjectListCommand {
 public:
  using Callback = std::function<bool(CPdfiumPage* page, const CPdfiumRect& rect)>;

  // A command on `page` (not owned; must outlive the command); `callback`
  // may be empty.
  CRegionPictureCommand(CPdfiumPage* page, const CPdfiumRect& rect, Callback callback);

  // First call: false when the page cannot be copied, no picture can be
  // made or the callback answers false (the page is then unchanged).
  int32_t Apply() override;

  bool IsPictureAdded() const { return pictureAdded_; }

 private:
  CPdfiumPage* page_;
  bool pictureAdded_ = false;
  CPdfiumRect rect_;
  Callback callback_;
};
