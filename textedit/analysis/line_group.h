#pragma once

// One paragraph of the editable model as the analysis makes it: a group of
// lines (line items, and wrapper items while the stages work).

#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

struct BlockContext;

class CLineGroup {
 public:
  CLineGroup(const std::shared_ptr<BlockContext>& owner, bool rotated) : owner(owner), rotated(rotated) {}

  // The union of the children's rectangles, each step normalising; no
  // children gives the zero rectangle.
  CPdfiumRect GetBounds() const;

  std::shared_ptr<BlockContext> owner;
  AnalysisItemList children;
  bool rotated = false;
};

}  // namespace textedit::analysis
