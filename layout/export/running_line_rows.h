#pragma once

// CRunningLineRows: what the running-line pass keeps of one of its pages
// (CRunningLineFinder::ReadPage), read on the thread that laid the page out
// so that the laid-out page can go there at once. A page object that holds
// only these rows (as its CLayoutPage::writerAhead) stands alone: it points
// into no layout context and no document.

#include <utility>

#include "layout/export/running_line_finder.h"
#include "layout/model/page_writer_ahead.h"

class CRunningLineRows final : public CPageWriterAhead {
 public:
  explicit CRunningLineRows(CRunningLineFinder::PageRows read) : rows(std::move(read)) {}

  CRunningLineFinder::PageRows rows;
};
