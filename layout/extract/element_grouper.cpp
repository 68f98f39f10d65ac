/*
 * Hands text lying in table cells over to those cells, working down the text tree from frame
 * through band, column and paragraph to line and word. Run files the cells by their device bottom
 * edge, then passes the page's text frames to DistributeFrame. Each level narrows the candidate
 * cells; a column or paragraph contained in its single candidate moves whole, otherwise its parts
 * are tried one by one. The answer 0 travels back up and makes the caller erase the item. Text
 * that remains is then split around the table grids, in page space, whereas the cell tests use
 * device space.
 */
#include "layout/extract/element_grouper.h"

#include <algorithm>

#include "layout/extract/graphic_region_list.h"
#include "layout/extract/rect_math.h"
#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"

namespace {

// Intersections this small (across and along) do not count.
constexpr float kMinShared = 1.0f;
// Words may reach this far out of a cell's columns.
constexpr float kWordSlack = 1.0f;
// Comparisons of band edges need this margin.
constexpr float kEdgeMargin = 0.0000005f;

// Text that merely grazes a cell border must not select that cell: a shared strip 0.6 wide and 12
// tall fails on its width.
bool Substantial(const CPdfiumRect& a, const CPdfiumRect& b) {
  const CPdfiumRect i = Intersected(a, b);
  return !i.IsEmpty() && i.right - i.left >= kMinShared && i.top - i.bottom >= kMinShared;
}

bool Meets(const CPdfiumRect& a, const CPdfiumRect& b) { return !Intersected(a, b).IsEmpty(); }

// Null children are skipped. The result stays in the children's own page space, so callers map it
// before comparing it with cell rectangles.
template <typename List>
CPdfiumRect ChildUnion(const List& children) {
  CRectUnion u;
  for (const auto& child : children) {
    if (child) u.Add(child->rect);
  }
  return u.Get();
}

template <typename List>
uint64_t LargestOrder(const List& children) {
  uint64_t order = 0;
  for (const auto& child : children) {
    if (child) order = std::max(order, child->orderNumber);
  }
  return order;
}

bool Below(float a, float b) { return b - a > kEdgeMargin; }

// Each line of the paragraph the union of its words, the paragraph the
// union of its lines.
void UpdateParagraph(CTextParagraph& paragraph) {
  for (const auto& line : paragraph.lines) {
    if (line) line->rect = ChildUnion(line->words);
  }
  paragraph.rect = ChildUnion(paragraph.lines);
}

// Page-space outline of the grid, to be compared with text rectangles that have not been mapped.
// Fewer than two edges in either direction enclose nothing and give a default rectangle.
CPdfiumRect GridOuterRect(const CTableGrid& table) {
  const CPageGrid* grid = table.grid;
  if (!grid || grid->rowEdges.size() < 2 || grid->columnEdges.size() < 2) return CPdfiumRect();
  CPdfiumRect r = CPdfiumRect::FromLRBT(grid->columnEdges.front().position, grid->columnEdges.back().position,
                                        grid->rowEdges.front().position, grid->rowEdges.back().position);
  r.Normalize();
  return r;
}

}  // namespace

// Once one paragraph has met g, later ones that miss it go to *after, even between two that meet
// it. With A, B, C, D where B and D meet g, *before gets A, the column keeps B and D, and *after
// gets C.
void SplitAroundRect(CTextColumn& column, const CPdfiumRect& g, std::unique_ptr<CTextColumn>* before,
                     std::unique_ptr<CTextColumn>* after) {
  *before = std::make_unique<CTextColumn>();
  *after = std::make_unique<CTextColumn>();
  bool met = false;
  for (auto it = column.paragraphs.begin(); it != column.paragraphs.end();) {
    if (*it && Meets((*it)->rect, g)) {
      met = true;
      ++it;
      continue;
    }
    (met ? *after : *before)->paragraphs.push_back(std::move(*it));
    it = column.paragraphs.erase(it);
  }
  for (CTextColumn* c : {before->get(), &column, after->get()}) {
    c->UpdateBounds();
    c->orderNumber = LargestOrder(c->paragraphs);
  }
}

// Each cell is mapped once and then served from cellRects_, so a cell's rectangle must not change
// during the pass. The returned reference stays valid while other cells are added, since map nodes
// do not move.
const CPdfiumRect& CElementGrouper::GetCellRect(CTableCell* cell) {
  auto found = cellRects_.find(cell);
  if (found != cellRects_.end()) return found->second;
  return cellRects_[cell] = page_->PageToDeviceRect(cell->GetRect());
}

// Only adds to cellBands_, so a second call would list the cells twice. It must run before any
// frame is distributed, because later selections hold pointers into the map.
void CElementGrouper::CollectCellBands() {
  for (const auto& table : page_->tables) {
    if (!table || !table->HasCells()) continue;
    for (const auto& cell : table->cells) {
      if (!cell) continue;
      const CPdfiumRect& r = GetCellRect(cell.get());
      auto [band, made] = cellBands_.try_emplace(r.bottom);
      if (made) band->second.top = r.top;
      band->second.cells.push_back(cell.get());
    }
  }
}

// Bands that only touch r count too: a band from 100 to 120 is selected for text from 120 to 130.
// This is a coarse filter by height; SelectCells later drops cells without a real overlap.
CElementGrouper::BandSelection CElementGrouper::SelectBands(const CPdfiumRect& r) const {
  BandSelection selected;
  for (const auto& [bottom, band] : cellBands_) {
    if (std::max(bottom, r.bottom) <= std::min(band.top, r.top)) selected.push_back(&band);
  }
  return selected;
}

std::vector<CTableCell*> CElementGrouper::CellsOf(const BandSelection& bands) const {
  std::vector<CTableCell*> cells;
  for (const CellBand* band : bands) cells.insert(cells.end(), band->cells.begin(), band->cells.end());
  return cells;
}

std::vector<CTableCell*> CElementGrouper::SelectCells(const CPdfiumRect& r, const std::vector<CTableCell*>& cells) {
  std::vector<CTableCell*> selected;
  for (CTableCell* cell : cells) {
    if (Substantial(GetCellRect(cell), r)) selected.push_back(cell);
  }
  return selected;
}

// The frame is made on first use, so only cells that receive text get one here. The model matters
// just for that creation.
CTextFrame* CElementGrouper::CellFrame(CTableCell* cell, const CTextFrame& model) {
  return cell->frame ? cell->frame.get() : cell->CreateFrame(model);
}

// Pieces whose heights overlap share a band, whatever their horizontal place. With a band from 100
// to 112, a piece from 104 to 116 joins it, as 104 lies between the two edges. The band's extent
// is recomputed from its columns on each call, so it follows pieces added before.
CTextBand* CElementGrouper::FindCellBand(CTextFrame& cellFrame, const CPdfiumRect& r) {
  for (const auto& band : cellFrame.bands) {
    if (!band) continue;
    const CPdfiumRect q = page_->PageToDeviceRect(ChildUnion(band->columns));
    if ((Below(q.bottom, r.bottom) && Below(r.bottom, q.top)) || (Below(r.bottom, q.bottom) && Below(q.bottom, r.top)))
      return band.get();
  }
  cellFrame.bands.push_back(std::make_shared<CTextBand>());
  return cellFrame.bands.back().get();
}

// After the answer 0 the pointer may be null (moved whole) or hold a paragraph without lines; the
// caller erases it either way. The answer 1 means that lines remain, not that something moved.
int CElementGrouper::DistributeTextParagraph(std::unique_ptr<CTextParagraph>& paragraph, CTextFrame& frame,
                                             const std::vector<CTableCell*>& cells) {
  const CPdfiumRect r = page_->PageToDeviceRect(ChildUnion(paragraph->lines));
  const std::vector<CTableCell*> selected = SelectCells(r, cells);
  if (selected.empty()) return 2;
  if (selected.size() == 1 && GetCellRect(selected[0]).Contains(r)) {
    auto column = std::make_unique<CTextColumn>();
    column->paragraphs.push_back(std::move(paragraph));
    column->UpdateBounds();
    CTextBand* band = FindCellBand(*CellFrame(selected[0], frame), r);
    band->columns.push_back(std::move(column));
    UpdateGroupBounds(*band);
    return 0;
  }
  // Cells take their share in turn, so a line or word that would suit two cells goes to the first
  // one.
  for (CTableCell* cell : selected) {
    const CPdfiumRect cellRect = GetCellRect(cell);
    auto part = std::make_unique<CTextParagraph>();
    for (auto it = paragraph->lines.begin(); it != paragraph->lines.end();) {
      CTextLine& line = **it;
      // Measured afresh from the words still present: an earlier cell may have taken some, and the
      // line's stored rectangle is not updated until the end.
      const CPdfiumRect lr = page_->PageToDeviceRect(ChildUnion(line.words));
      if (!Substantial(cellRect, lr)) {
        ++it;
        continue;
      }
      if (cellRect.Contains(lr)) {
        part->lines.push_back(std::move(*it));
        it = paragraph->lines.erase(it);
        continue;
      }
      auto piece = std::make_unique<CTextLine>();
      // Copied, not moved, because the line may stay behind with its other words and still needs
      // its numbers.
      piece->sequenceNumbers = line.sequenceNumbers;
      for (auto w = line.words.begin(); w != line.words.end();) {
        const CPdfiumRect wr = *w ? page_->PageToDeviceRect((*w)->rect) : CPdfiumRect();
        // Only the horizontal extent is tested, the line having already passed the overlap test.
        // For a cell from 100 to 200, a word from 99.2 to 150 sticks out by 0.8 and moves; one
        // starting at 98.5 stays.
        if (*w && cellRect.left - wr.left <= kWordSlack && cellRect.right - wr.right >= -kWordSlack) {
          piece->words.push_back(std::move(*w));
          w = line.words.erase(w);
        } else {
          ++w;
        }
      }
      // The line can overlap the cell while none of its words fits the columns; no empty piece is
      // added then.
      if (!piece->words.empty()) part->lines.push_back(std::move(piece));
      // A line whose words all went into cells is no line any more.
      if (line.words.empty()) it = paragraph->lines.erase(it);
      else ++it;
    }
    if (part->lines.empty()) continue;
    UpdateParagraph(*part);
    auto column = std::make_unique<CTextColumn>();
    column->paragraphs.push_back(std::move(part));
    column->UpdateBounds();
    CTextBand* band = FindCellBand(*CellFrame(cell, frame), page_->PageToDeviceRect(column->rect));
    band->columns.push_back(std::move(column));
    UpdateGroupBounds(*band);
  }
  if (paragraph->lines.empty()) return 0;
  UpdateParagraph(*paragraph);
  return 1;
}

// Works like the paragraph step one level up. Cells rejected here are not offered to the
// paragraphs, which choose again among the remaining ones by their own smaller rectangles.
int CElementGrouper::DistributeTextColumn(std::unique_ptr<CTextColumn>& column, CTextFrame& frame,
                                          const BandSelection& bands) {
  const CPdfiumRect r = page_->PageToDeviceRect(ChildUnion(column->paragraphs));
  const std::vector<CTableCell*> cells = SelectCells(r, CellsOf(bands));
  if (cells.empty()) return 2;
  if (cells.size() == 1 && GetCellRect(cells[0]).Contains(r)) {
    CTextBand* band = FindCellBand(*CellFrame(cells[0], frame), r);
    band->columns.push_back(std::move(column));
    UpdateGroupBounds(*band);
    return 0;
  }
  for (auto it = column->paragraphs.begin(); it != column->paragraphs.end();) {
    if (*it && DistributeTextParagraph(*it, frame, cells) == 0) it = column->paragraphs.erase(it);
    else ++it;
  }
  return column->paragraphs.empty() ? 0 : 1;
}

int CElementGrouper::DistributeTextBand(CTextBand& band, CTextFrame& frame, const BandSelection& bands) {
  const CPdfiumRect r = page_->PageToDeviceRect(ChildUnion(band.columns));
  BandSelection selected;
  // Bands are matched by address, which works because both selections point into the same map.
  for (const CellBand* cellBand : SelectBands(r)) {
    if (std::find(bands.begin(), bands.end(), cellBand) != bands.end()) selected.push_back(cellBand);
  }
  if (selected.empty()) return 2;
  for (auto it = band.columns.begin(); it != band.columns.end();) {
    if (*it && DistributeTextColumn(*it, frame, selected) == 0) it = band.columns.erase(it);
    else ++it;
  }
  return band.columns.empty() ? 0 : 1;
}

// Runs in two phases: first text moves into cells, then what is left is split around the grids. A
// frame level with no cell band returns before either phase and keeps its structure.
int CElementGrouper::DistributeFrame(CTextFrame& frame) {
  const CPdfiumRect r = page_->PageToDeviceRect(frame.ComputeBounds());
  const BandSelection bands = SelectBands(r);
  if (bands.empty()) return 2;
  // Iterates over a copy because emptied bands are erased from frame.bands inside the loop; the
  // shared pointers also keep those bands alive until it ends.
  const CTextBandVector snapshot = frame.bands;
  for (const auto& band : snapshot) {
    if (band && DistributeTextBand(*band, frame, bands) == 0)
      frame.bands.erase(std::find(frame.bands.begin(), frame.bands.end(), band));
  }
  if (frame.bands.empty()) return 0;
  for (const auto& band : frame.bands) {
    if (band) UpdateGroupBounds(*band);
  }
  frame.rect = frame.ComputeBounds();

  const CTextBandVector old = frame.bands;
  frame.bands.clear();
  for (const auto& band : old) {
    if (!band) continue;
    auto rebuilt = std::make_shared<CTextBand>();
    for (auto& column : band->columns) {
      std::unique_ptr<CTextColumn> current = std::move(column);
      // The part before a grid is finished and stored, the paragraphs over it become floating, and
      // the part after goes on to the next table.
      for (const auto& table : page_->tables) {
        if (!current || !table) break;
        const CPdfiumRect g = GridOuterRect(*table);
        if (!Meets(current->rect, g)) continue;
        std::unique_ptr<CTextColumn> before, after;
        SplitAroundRect(*current, g, &before, &after);
        if (!before->paragraphs.empty()) rebuilt->columns.push_back(std::move(before));
        if (!current->paragraphs.empty()) frame.floatingLines.push_back(std::move(current));
        current = after->paragraphs.empty() ? nullptr : std::move(after);
      }
      if (current && !current->paragraphs.empty()) rebuilt->columns.push_back(std::move(current));
    }
    if (!rebuilt->columns.empty()) frame.bands.push_back(rebuilt);
  }
  for (const auto& band : frame.bands) UpdateGroupBounds(*band);
  frame.rect = frame.ComputeBounds();
  // Even with no bands left the frame must stay on the page, since its floating lines then hold
  // the remaining text.
  return 1;
}

void CElementGrouper::Run() {
  if (!page_) return;
  CollectCellBands();
  if (page_->tables.empty()) return;
  auto& items = page_->items;
  // The index advances only when nothing was erased, as the next item has then slid into place i.
  for (size_t i = 0; i < items.size();) {
    if (items[i] && items[i]->GetKind() == LayoutItemKind::kTextFrame && DistributeFrame(*items[i]) == 0) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}
