#pragma once

// One text block of the editable model as the analysis makes it: its
// paragraphs (line groups) and the items still waiting to be composed.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

struct BlockContext;
class CLineGroup;

class CItemGroup {
 public:
  CItemGroup(const std::shared_ptr<BlockContext>& owner, bool rotated) : owner(owner), rotated(rotated) {}

  CPdfiumRect GetBounds() const { return bounds; }
  // The union of the children's rectangles in child order; no children
  // gives the zero rectangle.
  void UpdateBounds();

  std::shared_ptr<BlockContext> owner;
  bool rotated = false;
  std::vector<std::shared_ptr<CLineGroup>> lineGroups;
  AnalysisItemList children;
  CPdfiumRect bounds;
};

}  // namespace textedit::analysis
