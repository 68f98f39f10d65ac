#pragma once

// The records of one pass that stages hand to the rules of their sets:
// the line cursor of the line composition, the cells of the second stage,
// and the nodes and context of the grouping stages.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_item.h"

namespace textedit::analysis {

class CItemGroup;
class CLineItem;

// One run of the line-group building; rules read and write it.
struct LineCursor {
  std::shared_ptr<CAnalysisItem> previousLine;
  std::shared_ptr<CAnalysisItem> currentLine;
  std::shared_ptr<CAnalysisItem> nextLine;
  // The items from the start of the open line group to the end of the list.
  CPdfiumRect frame;
  // Set while the open line group holds only its first item.
  bool firstLine = false;
  bool pitchMatch = false;
  // The distance between the tops of the previous and the current item.
  float linePitch = 0.0f;
  // Set by a rule to end the line group after the current item.
  bool paragraphEnd = false;
  int32_t state = 0;
};

// One line item of a run of the second stage.
struct CellRecord {
  explicit CellRecord(const std::shared_ptr<CLineItem>& item = {}) : item(item) {}

  std::shared_ptr<CLineItem> item;
  CPdfiumRect rect;
  bool merged = false;
  bool chained = false;
  float spaceWidth = 0.0f;
  std::weak_ptr<CellRecord> previous;
  std::weak_ptr<CellRecord> next;
  std::weak_ptr<CellRecord> chainNext;
  // Cells overlapping their predecessor in x or in y share an index.
  int32_t index = -1;
};

// One item of a grouping pass.
struct ItemNode {
  std::shared_ptr<CAnalysisItem> item;
  int32_t orderKey = 0;
  ItemNode* nextInContentOrder = nullptr;
  ItemNode* nextTopDown = nullptr;
  bool visited = false;
  CPdfiumRect rect;
};

// One grouping pass.
struct GroupingContext {
  std::vector<std::shared_ptr<CItemGroup>>* output = nullptr;
  ItemNode* firstNode = nullptr;
  std::shared_ptr<CAnalysisItem> lookAheadItem;
  // 1 in the sequential stage and in the tight first pass.
  bool passFlag = false;
};

}  // namespace textedit::analysis
