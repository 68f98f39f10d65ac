#pragma once

// The stage base that cuts a list of items into line groups, and the loop
// that does it: a line cursor walks the items and the stage's AcceptNext
// decides whether the current line continues the open line group.

#include <cstddef>
#include <memory>
#include <vector>

#include "textedit/analysis/analysis_item.h"
#include "textedit/analysis/analysis_stage.h"
#include "textedit/analysis/block_rule.h"
#include "textedit/analysis/pass_records.h"

namespace textedit::analysis {

class CItemGroup;
class CLineGroup;

using LineGroupList = std::vector<std::shared_ptr<CLineGroup>>;

class CLineBuildingStage : public CBlockStage<CLineRule, CAnalysisItem, CLineGroup, CItemGroup> {
 public:
  using CBlockStage::CBlockStage;

  // slot 6: whether items[index] continues the open line group; the
  // cursor is the loop's and may be written by the rules.
  virtual bool AcceptNext(LineCursor* cursor, const AnalysisItemList& items, size_t index,
                          const std::shared_ptr<CLineGroup>& open) = 0;
};

// Current line items[index], previous items[index - 1], next
// items[index + 1]; each empty outside the list.
void PointCursorAt(LineCursor* cursor, const AnalysisItemList& items, size_t index);

// A new line group without children.
std::shared_ptr<CLineGroup> MakeLineGroup(const std::shared_ptr<BlockContext>& context, bool rotated);

// Cuts `items` (not empty) into line groups appended to `groups`: a
// wrapper item contributes its own line group, a refused line starts a new
// group, and a line accepted with the paragraph-end flag closes its group.
// False only when the stage has no rule set.
bool BuildLineGroups(CLineBuildingStage* stage, const AnalysisItemList& items, LineGroupList* groups);

}  // namespace textedit::analysis
