/*
 * Walks a list of items once and distributes them over line groups, asking the stage at each item
 * whether it continues the open group. One LineCursor on the stack carries the state between the
 * loop, the stage and its rules: the lines around the index, the pitch, and the first-line and
 * paragraph-end flags. The rule set holds a pointer to that cursor while the loop runs. A refused
 * item, or the item after a paragraph end, opens the next group.
 */
#include "textedit/analysis/line_building_stage.h"

#include <cmath>

#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_group.h"

namespace textedit::analysis {

namespace {

// An index past the end gives null, so the cursor can point beyond the last line without a check
// by the caller.
std::shared_ptr<CAnalysisItem> ItemAt(const AnalysisItemList& items, size_t index) {
  return index < items.size() ? items[index] : nullptr;
}

bool IsWrapper(const std::shared_ptr<CAnalysisItem>& item) {
  return item && item->GetItemType() == kWrapperItemType;
}

// Opens a line group at items[index]: a wrapper hands on its own group and
// leaves the open one as it was.
void StartLineGroup(const AnalysisItemList& items, size_t index, std::shared_ptr<CLineGroup>* open,
                    CLineBuildingStage* stage, LineGroupList* groups, LineCursor* cursor) {
  const auto& item = items[index];
  if (IsWrapper(item)) {
    groups->push_back(item->GetLineGroup());
  } else {
    const auto& block = stage->GetBlock();
    *open = MakeLineGroup(stage->GetContext(), block ? block->rotated : false);
    // A CLineItem ignores this call, so its membership shows only in the group's children.
    if (item) item->SetLineGroup(*open);
    (*open)->children.push_back(item);
    groups->push_back(*open);
  }
  // Both branches restart the cursor, so after a wrapper the next line is also judged as following
  // a first line.
  cursor->firstLine = true;
  cursor->frame = UnionItemRectsFrom(items, index);
}

}  // namespace

void PointCursorAt(LineCursor* cursor, const AnalysisItemList& items, size_t index) {
  cursor->currentLine = ItemAt(items, index);
  cursor->previousLine = index > 0 ? ItemAt(items, index - 1) : nullptr;
  cursor->nextLine = ItemAt(items, index + 1);
}

std::shared_ptr<CLineGroup> MakeLineGroup(const std::shared_ptr<BlockContext>& context, bool rotated) {
  return std::make_shared<CLineGroup>(context, rotated);
}

bool BuildLineGroups(CLineBuildingStage* stage, const AnalysisItemList& items, LineGroupList* groups) {
  auto* rules = stage->GetRuleSet();
  if (rules == nullptr) return false;
  if (items.empty()) return true;
  LineCursor cursor;
  cursor.frame = UnionItemRects(items);
  // The rules see the local cursor through this pointer, so it must be taken back before the
  // function returns.
  rules->SetContext(&cursor);
  cursor.currentLine = items[0];
  cursor.firstLine = true;
  cursor.pitchMatch = false;
  cursor.linePitch = 0.0f;
  std::shared_ptr<CLineGroup> open;
  StartLineGroup(items, 0, &open, stage, groups, &cursor);
  for (size_t index = 1; index < items.size(); ++index) {
    // Rules may set this flag during AcceptNext. Without the reset, one paragraph end would close
    // every later group as well.
    cursor.paragraphEnd = false;
    PointCursorAt(&cursor, items, index);
    if (!stage->AcceptNext(&cursor, items, index, open)) {
      StartLineGroup(items, index, &open, stage, groups, &cursor);
      continue;
    }
    const auto current = cursor.currentLine;
    if (!open) {
      // Nothing to continue (the list opened with a wrapper): the line
      // starts a group of its own.
      StartLineGroup(items, index, &open, stage, groups, &cursor);
      continue;
    }
    if (current) current->SetLineGroup(open);
    open->children.push_back(current);
    if (!cursor.paragraphEnd) {
      const CPdfiumRect a = GetItemBounds(GetLastLeafItem(cursor.previousLine));
      const CPdfiumRect b = GetItemBounds(GetFirstLeafItem(current));
      cursor.firstLine = false;
      // The pitch is the distance between the tops of the two touching leaf items: tops at 700 and
      // 686 give 14. The next AcceptNext finds it in the cursor.
      cursor.linePitch = std::fabs(a.top - b.top);
    } else {
      // The item after a paragraph end opens a group without being offered to AcceptNext. If item
      // 1 ends a paragraph, item 2 opens the next one and the loop goes on with item 3.
      ++index;
      // Leaving by break, not by return, still reaches the line that clears the rules' context.
      if (index >= items.size()) break;
      StartLineGroup(items, index, &open, stage, groups, &cursor);
    }
  }
  rules->SetContext(nullptr);
  return true;
}

}  // namespace textedit::analysis
