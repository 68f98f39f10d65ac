#include "layout/table/ruled/ruled_table_detection.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/extract/page_capture.h"
#include "layout/table/ruled/ruled_box_search.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_item_builders.h"
#include "platform/pdf/render/pdfium_render_context.h"

namespace {

// A raw line lies in a box when it is inside, or nearly as large at most
// and mostly inside it.
constexpr float kInsideShare = 0.9f;
// The share of its box above which one raw line on a filled path box is
// the text on a background.
constexpr float kBackgroundShare = 0.8f;
// Text laid out in a box must cover more than this part of it.
constexpr float kLeastBoxPart = 50.0f;

float Area(const CPdfiumRect& rect) { return RuledArea(rect); }

bool LiesIn(const CTextLine& line, const CRuledBox& box) {
  if (box.rect.Contains(line.rect)) return true;
  float tolerance = 0.0f;
  if (!line.words.empty() && line.words.back()) tolerance = 0.5f * line.words.back()->fontSize;
  CPdfiumRect lineRect = line.rect;
  lineRect.Normalize();
  const float lineArea = lineRect.Width() * lineRect.Height();
  if (!(lineArea > 0.0f)) return false;
  if (!(lineRect.Width() < box.rect.Width() + tolerance) || !(lineRect.Height() < box.rect.Height() + tolerance)) {
    return false;
  }
  CPdfiumRect common = box.rect;
  common.Intersect(lineRect);
  return Area(common) / lineArea > kInsideShare;
}

// Every text line of a column (its paragraphs in order, their lines in
// order) goes to the end of the frame's raw lines, its rectangle and
// order number taken from its words again.
void ReturnColumn(CTextColumn& column, CTextFrame& frame) {
  for (auto& paragraph : column.paragraphs) {
    if (!paragraph) continue;
    for (auto& line : paragraph->lines) {
      if (!line) continue;
      SetLineFromWords(line.get());
      frame.rawLines.push_back(std::move(line));
    }
    paragraph->lines.clear();
  }
  column.paragraphs.clear();
}

// The text of a cell frame that is not taken goes back to its frame: the
// bands' text first, then the floating lines'.
void ReturnCellText(CTextFrame& cell, CTextFrame& frame) {
  for (const auto& band : cell.bands) {
    if (!band) continue;
    for (auto& column : band->columns) {
      if (column) ReturnColumn(*column, frame);
    }
    band->columns.clear();
  }
  cell.bands.clear();
  for (auto& line : cell.floatingLines) {
    if (line) ReturnColumn(*line, frame);
  }
  cell.floatingLines.clear();
  while (!cell.rawLines.empty()) {
    frame.rawLines.push_back(std::move(cell.rawLines.front()));
    cell.rawLines.pop_front();
  }
}

std::shared_ptr<CTextFrame> MakeCellFrame(const CTextFrame& source, const CRuledBox& box) {
  auto cell = std::make_shared<CTextFrame>();
  cell->orderNumber = source.orderNumber;
  cell->direction = source.direction;
  cell->vertical = source.vertical;
  cell->rect = box.rect;
  return cell;
}

// The raw lines of `frame` inside `box` laid out as one cell of the box,
// or given back to the frame.
void CollectCell(const CLayoutPage& page, CTextFrame& frame, CRuledBox& box) {
  std::shared_ptr<CTextFrame> cell;
  for (auto it = frame.rawLines.begin(); it != frame.rawLines.end();) {
    auto next = std::next(it);
    if (*it && LiesIn(**it, box)) {
      if (!cell) cell = MakeCellFrame(frame, box);
      cell->rawLines.splice(cell->rawLines.end(), frame.rawLines, it);
    }
    it = next;
  }
  if (!cell) return;

  const float boxArea = Area(box.rect);
  if (cell->rawLines.size() == 1 && box.GetKind() == kPathBox && box.GetFillColor() &&
      Area(cell->rawLines.front()->rect) / boxArea > kBackgroundShare) {
    frame.rawLines.splice(frame.rawLines.end(), cell->rawLines);
    return;
  }

  DetectListNumbering(cell.get(), &page);
  const bool oneParagraph = cell->bands.size() == 1 || (cell->bands.empty() && !cell->floatingLines.empty());
  if (!(kLeastBoxPart * Area(cell->rect) > boxArea) || !oneParagraph) {
    ReturnCellText(*cell, frame);
    return;
  }
  if (!cell->bands.empty() && cell->bands.front()) {
    for (auto& column : cell->bands.front()->columns) {
      if (column) cell->floatingLines.push_back(std::move(column));
    }
    cell->bands.front()->columns.clear();
  }
  const uint64_t order = box.GetTopOrder();
  for (const auto& line : cell->floatingLines) line->orderNumber = order;
  box.cells.push_back({&frame, std::move(cell)});
}

// A box framing one line alone hands its rectangle, border and fill to
// the line and lists its paths for removal; other boxes' lines are ordered
// after the box's last path. Either way the lines go to their frames.
void FinishBox(const CLayoutPage& page, CRuledBox& box, std::vector<std::shared_ptr<CPathElement>>& removals) {
  const bool framed = box.cells.size() == 1 && !box.nonPlainBorder &&
                      box.cells.front().frame->floatingLines.size() == 1 && box.IsTightFrame();
  if (framed) {
    CTextColumn& line = *box.cells.front().frame->floatingLines.front();
    line.rect = box.rect;
    if (const CPdfiumColor* fill = box.GetFillColor()) line.fillColor = *fill;
    line.fillAlpha = box.GetFillAlpha();
    line.borderWidth = page.GetPageToDevice().TransformDistance(box.GetBorderWidth());
    if (const CPdfiumColor* border = box.GetBorderColor()) line.borderColor = *border;
    std::vector<std::shared_ptr<CPathElement>> sources = box.GetSources();
    removals.insert(removals.end(), sources.begin(), sources.end());
  } else {
    for (const RuledCell& cell : box.cells) {
      for (const auto& line : cell.frame->floatingLines) ++line->orderNumber;
    }
  }
  for (const RuledCell& cell : box.cells) {
    for (auto& line : cell.frame->floatingLines) cell.source->floatingLines.push_back(std::move(line));
    cell.frame->floatingLines.clear();
  }
}

// Takes the object out of the first of the run's layers that lists it
// (forms searched). The layers are the run's non-owning copies: the
// document's own lists keep the object, and without layers nothing goes.
void RemoveFromRunLayers(CLayoutPage& page, const CPdfiumPageObject* object) {
  if (!object || !page.runLayers) return;
  for (size_t index = 0; index < page.runLayers->GetLayerCount(); ++index) {
    const CPdfiumRenderContext::Layer* layer = page.runLayers->GetLayer(index);
    if (layer && FindElementInTree(layer->objectHolder, object)) return;
  }
}

// Each listed element takes its first entry out of the page's path list
// and its page object out of the run's layers; an element listed more
// often than the list holds it takes what there is.
void RemoveBorderPaths(CLayoutPage& page, const std::vector<std::shared_ptr<CPathElement>>& removals) {
  if (removals.empty()) return;
  std::unordered_map<const CPathElement*, size_t> pending;
  for (const auto& element : removals) ++pending[element.get()];
  std::erase_if(page.pathElements, [&](const std::shared_ptr<CPathElement>& element) {
    auto entry = pending.find(element.get());
    if (entry == pending.end() || entry->second == 0) return false;
    --entry->second;
    RemoveFromRunLayers(page, element->GetSource());
    return true;
  });
}

bool HasRawLines(const CLayoutPage& page) {
  return std::any_of(page.items.begin(), page.items.end(),
                     [](const std::shared_ptr<CTextFrame>& frame) { return frame && !frame->rawLines.empty(); });
}

}  // namespace

void DetectRuledTables(CLayoutPage& page) {
  if (page.pathElements.empty() || !HasRawLines(page)) return;
  CRuledBoxList boxes = FindRuledBoxes(page);
  if (boxes.empty()) return;

  for (const std::shared_ptr<CTextFrame>& frame : page.items) {
    if (!frame || frame->rawLines.empty() || !frame->HasDirection()) continue;
    for (const std::shared_ptr<CRuledBox>& box : boxes) {
      if (frame->rawLines.empty()) break;
      CollectCell(page, *frame, *box);
    }
  }

  std::vector<std::shared_ptr<CPathElement>> removals;
  for (const std::shared_ptr<CRuledBox>& box : boxes) {
    if (!box->cells.empty()) FinishBox(page, *box, removals);
  }
  RemoveBorderPaths(page, removals);
}
