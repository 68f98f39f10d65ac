/*
 * Lays out the text of a page frame by frame: raw lines become a tree of layout nodes, a shared
 * analysis regroups that tree, and the result is turned back into text items. Frames with a
 * direction end up as bands, while the others get their raw lines back in a new order, or keep
 * them when the frame is slanted. Words are moved from raw lines into leaves and from leaves into
 * the new lines, so a step that drops a node also drops its words. Lines the analysis sets aside
 * travel in a second root, the collector, and are appended after the main tree has been converted.
 */
#include "layout/text/text_element_layout.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "layout/extract/graphic_region_list.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/text/frame_layout_analysis.h"
#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"
#include "layout/text/list_detection.h"
#include "layout/text/list_runs.h"
#include "layout/text/raw_line_joiner.h"
#include "layout/text/shifted_run_joiner.h"
#include "layout/text/text_item_builders.h"
#include "pdf/model/engine_page.h"

namespace {

// The analysis of steps 1 to 12, shared by both variants: the raw lines
// become line nodes of `root` (words taken over, mapped by `matrix`), the
// raw lines are destroyed, and the tree is analysed; lines set aside go to
// `collector`.
void AnalyzeFrame(CTextFrame* frame, const CLayoutPage& page, CLayoutRoot* root, CLayoutRoot* collector) {
  const CPdfiumMatrix matrix = frame->GetRotationMatrix(page);
  for (auto& raw : frame->rawLines) {
    if (!raw) continue;
    auto line = std::make_shared<CLayoutLine>();
    // The words move into the leaves, which also receive the matrix. Null words are skipped, so a
    // raw line that held nothing else gives no node and its sequence numbers go with it.
    for (auto& word : raw->words) {
      if (word) line->children.push_back(std::make_shared<CLayoutLeaf>(std::move(word), matrix));
    }
    line->values = std::move(raw->sequenceNumbers);
    if (!line->children.empty()) root->children.push_back(std::move(line));
  }
  root->UpdateBounds();
  // Only emptied shells are left here. ReorderFrameLines relies on the cleared list, as it appends
  // the new lines to the same one.
  frame->rawLines.clear();

  RejoinSplitLines(root);
  GroupOverlappingChildren(root, kGroupRows);
  CRowGroupList groups;
  AnalyzeBandColumns(root, &groups, collector, page);
  collector->UpdateBounds();
  MergeBandGroups(&groups, true);
  // Repeats the loose merge until a pass leaves the number of groups unchanged. With 5 groups
  // merged to 3, a second pass runs on the 3 and, finding 3 again, ends the loop.
  auto mergeLoose = [&groups] {
    for (size_t count = groups.size();;) {
      MergeBandGroups(&groups, false);
      if (groups.size() == count) break;
      count = groups.size();
    }
  };
  mergeLoose();
  // Only a band made one column gives the loose merge something new.
  if (JoinColumnInsets(&groups, collector, page)) {
    collector->UpdateBounds();
    mergeLoose();
  }
  RebuildFromBandGroups(&groups, root);
  BuildColumnParagraphs(root);
}

// The root converted into bands of the frame.
void ConvertRoot(CLayoutRoot* root, CTextFrame* frame) {
  // A root that is not a stack is itself one row, so its children are the columns of a single
  // band. In a stack each child becomes a band of its own, except for paragraphs.
  if (root->kind != kLayoutStack) {
    if (auto band = BuildTextBand(root)) frame->bands.push_back(std::move(band));
    return;
  }
  auto loose = std::make_shared<CTextBand>();
  auto looseColumn = std::make_unique<CTextColumn>();
  bool used = false;
  for (const CLayoutNodeRef& child : root->children) {
    if (!child) continue;
    // BuildTextBand would take a paragraph's lines for columns, so paragraphs are gathered in one
    // shared column instead. Their band is appended after the loop and thus follows the other
    // bands, wherever the paragraphs stood among them.
    if (child->kind == kLayoutParagraph) {
      if (auto paragraph = BuildTextParagraph(child.get())) {
        looseColumn->paragraphs.push_back(std::move(paragraph));
        used = true;
      }
    } else if (auto band = BuildTextBand(child.get())) {
      frame->bands.push_back(std::move(band));
    }
  }
  root->children.clear();
  // Without this test a root with no loose paragraphs would add a band with nothing in it.
  if (used) {
    loose->columns.push_back(std::move(looseColumn));
    frame->bands.push_back(std::move(loose));
  }
}

// Continues from the iterator that erase returns, since the erased one is no longer valid.
template <typename List, typename Empty>
void EraseIf(List* list, Empty empty) {
  for (auto it = list->begin(); it != list->end();) {
    if (empty(*it)) {
      it = list->erase(it);
    } else {
      ++it;
    }
  }
}

// Sums the paragraph rectangles, so overlapping paragraphs count twice and floating lines not at
// all. Columns and paragraphs are used without a null check; Layout calls this after
// DetectListNumbering has pruned the frame.
float ParagraphArea(const CTextFrame& frame) {
  float area = 0.0f;
  for (const auto& band : frame.bands) {
    if (!band) continue;
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) area += paragraph->rect.Width() * paragraph->rect.Height();
    }
  }
  return area;
}

}  // namespace

// The order of the steps matters: pruning comes before the list steps, which then meet no null
// bands or columns, and the order numbers come last because they are read from the words as the
// earlier steps leave them.
bool DetectListNumbering(CTextFrame* frame, const CLayoutPage* page) {
  if (!frame || !page) return false;
  CLayoutRoot root;
  CLayoutRoot collector;
  AnalyzeFrame(frame, *page, &root, &collector);
  ConvertRoot(&root, frame);

  for (const CLayoutNodeRef& set : collector.children) {
    // Each set-aside line gets a column and a paragraph of its own. A set that yields no line
    // still gets them, and the rectangle test below keeps a column with an empty rectangle out of
    // the floating lines.
    auto column = std::make_unique<CTextColumn>();
    auto paragraph = std::make_unique<CTextParagraph>();
    if (auto line = BuildTextLine(set.get())) paragraph->lines.push_back(std::move(line));
    column->paragraphs.push_back(std::move(paragraph));
    column->UpdateBounds();
    if (!column->rect.IsEmpty()) frame->floatingLines.push_back(std::move(column));
  }
  collector.children.clear();

  for (const auto& band : frame->bands) {
    if (band) UpdateGroupBounds(*band);
  }
  frame->rect = frame->ComputeBounds();
  PruneEmptyTextItems(frame);
  for (const auto& band : frame->bands) {
    if (band) JoinListMarkerColumns(band.get());
  }
  for (const auto& band : frame->bands) {
    for (const auto& column : band->columns) {
      DetectNumberedLists(column.get());
      PropagateListStart(column.get());
    }
  }
  // Bullets are looked for in a second walk, once the numbered lists of all bands have been
  // marked.
  for (const auto& band : frame->bands) {
    for (const auto& column : band->columns) DetectBulletLists(column.get());
  }
  UpdateFrameOrder(frame);
  return true;
}

bool ReorderFrameLines(CTextFrame* frame, const CLayoutPage* page) {
  if (!frame || !page) return false;
  CLayoutRoot root;
  CLayoutRoot collector;
  AnalyzeFrame(frame, *page, &root, &collector);
  // FlattenLines fills in each line's rectangle and order number itself. The set-aside lines below
  // come straight from BuildTextLine, which leaves both at zero, hence the extra SetLineFromWords.
  FlattenLines(&root, frame);
  for (const CLayoutNodeRef& set : collector.children) {
    if (auto line = BuildTextLine(set.get())) {
      SetLineFromWords(line.get());
      frame->rawLines.push_back(std::move(line));
    }
  }
  collector.children.clear();
  return true;
}

// Works from the inside out, so that each level sees what the level below has lost. A band whose
// only word runs from left 10 to right 10 loses the word, then the line, the paragraph and the
// column, and is then erased itself.
void PruneEmptyTextItems(CTextFrame* frame) {
  if (!frame) return;
  for (const auto& band : frame->bands) {
    if (!band) continue;
    for (auto& column : band->columns) {
      for (auto& paragraph : column->paragraphs) {
        for (auto& line : paragraph->lines) {
          EraseIf(&line->words, [](const std::unique_ptr<CTextWord>& word) {
            return !word || word->rect.right <= word->rect.left || word->rect.top <= word->rect.bottom;
          });
        }
        EraseIf(&paragraph->lines, [](const std::unique_ptr<CTextLine>& line) { return !line || line->words.empty(); });
      }
      EraseIf(&column->paragraphs,
              [](const std::unique_ptr<CTextParagraph>& paragraph) { return !paragraph || paragraph->lines.empty(); });
    }
    EraseIf(&band->columns,
            [](const std::unique_ptr<CTextColumn>& column) { return !column || column->paragraphs.empty(); });
  }
  EraseIf(&frame->bands, [](const std::shared_ptr<CTextBand>& band) { return !band || band->columns.empty(); });
  for (const auto& band : frame->bands) {
    if (band) UpdateGroupBounds(*band);
  }
  frame->rect = frame->ComputeBounds();
}

void UpdateFrameOrder(CTextFrame* frame) {
  if (!frame) return;
  uint64_t frameOrder = 0;
  for (const auto& band : frame->bands) {
    if (!band) continue;
    uint64_t bandOrder = 0;
    for (const auto& column : band->columns) {
      if (!column) continue;
      // The column's number may be out of date, so it is recomputed before it is read. Columns
      // with 7 and 12 give the band 12.
      PropagateOrderNumbers(column.get());
      bandOrder = std::max(bandOrder, column->orderNumber);
    }
    band->orderNumber = bandOrder;
    frameOrder = std::max(frameOrder, bandOrder);
  }
  // Floating lines read among the frame's paragraphs by their words'
  // order, not ahead of them all.
  for (const auto& column : frame->floatingLines) {
    if (column) PropagateOrderNumbers(column.get());
  }
  frame->orderNumber = frameOrder;
}

bool CTextElementLayout::Layout(CLayoutPage* page) {
  if (!page) return true;
  // Without an engine page the page counts as unrotated.
  const int32_t pageRotation = page->GetEnginePage() ? page->GetEnginePage()->GetRotate() : 0;
  CTextFrame* best = nullptr;
  float bestArea = 0.0f;
  for (const auto& item : page->items) {
    CTextFrame* frame = item.get();
    if (!frame) continue;
    if (!frame->HasDirection()) {
      // Text at an angle between the axes keeps the lines the text page
      // found along its baselines: the page-space boxes of slanted words
      // overlap those of the lines beside them.
      if (frame->GetRotation() % 90 != 0) {
        for (auto& line : frame->rawLines) {
          if (line) SetLineFromWords(line.get());
        }
        continue;
      }
      // The analysis returns new raw lines in a new order, so the joining runs once before it and
      // once more on its result.
      JoinRawLines(frame, false);
      ReorderFrameLines(frame, page);
      JoinRawLines(frame, false);
      continue;
    }
    JoinRawLines(frame, true);
    // A raised or lowered run can cut its line short at the text page:
    // once back in the line, the line can take up its rest.
    if (JoinShiftedRuns(frame)) JoinRawLines(frame, true);
    DetectListNumbering(frame, page);
    if (frame->bands.empty()) continue;
    // Adding 360 keeps the remainder from going negative: page 0 and frame 270 give 90, which
    // makes a vertical frame a candidate and rules out a horizontal one.
    const int64_t turn = (static_cast<int64_t>(pageRotation) - frame->GetRotation() + 360) % 360;
    const bool candidate = (turn == 0 && !frame->vertical) || (turn == 90 && frame->vertical);
    if (!candidate) continue;
    const float area = ParagraphArea(*frame);
    // The comparison is strict and starts from 0, so a frame whose paragraphs have no area does
    // not become the main frame, and a page can end up without one.
    if (area > bestArea) {
      bestArea = area;
      best = frame;
    }
  }
  if (best) best->mainFrame = true;
  return true;
}
