#pragma once

// CRegionCommand: an edit of the objects of a page region, undoably. The
// first Apply keeps a copy of the page's objects and runs the callback,
// which edits the page's own list; a callback answering false puts the
// copy back (the page is unchanged) and the Apply fails. Revert and later
// Applies exchange the page's object list with the one the command holds.

#include <functional>

#include "pdf/model/swap_object_list_command.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPage;

class CRegionCommand : public CSwapObjectListCommand {
 public:
  using Callback = std::function<bool(CPdfiumPage* page, const CPdfiumRect& rect)>;

  // A command on `page` (not owned; must outlive the command); an empty
  // callback edits nothing.
  CRegionCommand(CPdfiumPage* page, const CPdfiumRect& rect, Callback callback);

  int32_t Apply() override;

 private:
  CPdfiumPage* page_;
  CPdfiumRect rect_;
  Callback callback_;
  bool ran_ = false;
};
