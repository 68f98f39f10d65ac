#pragma once

// IRunningLineTarget: the page builder of a writer that puts running heads
// and page numbers into header and footer parts. The page exporter asks a
// page builder for it; only when the builder has it are a page's running
// lines taken out of the page's text and handed over, once the page is set
// up and before any of its content is exported.

#include <vector>

#include "layout/export/running_line_removal.h"

class IRunningLineTarget {
 public:
  virtual void AddRunningLines(const std::vector<CTakenRunningLine>& lines) = 0;

 protected:
  ~IRunningLineTarget() = default;
};
