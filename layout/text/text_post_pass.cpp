/*
 * Rebuilds the text of table cells from their lines and then prunes the page's own frames. A
 * cell's bands are taken apart into line records, which are sorted by position, cleared of
 * overlaps, joined where they share a line and grouped into paragraphs again. Each record keeps
 * two rectangles: its own, mapped by the frame's rotation matrix, serves for sorting and
 * comparing, while the line's stays in the frame's coordinates and serves for finding paragraph
 * ends.
 */
#include "layout/text/text_post_pass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/text/text_element_layout.h"

namespace {

CPdfiumRect WordUnion(const CTextLine& line) {
  CRectUnion bounds;
  for (const auto& word : line.words) {
    if (word) bounds.Add(word->rect);
  }
  return bounds.Get();
}

float Area(const CPdfiumRect& r) { return r.Width() * r.Height(); }

// The distance of the upper edges over the smaller height is below 0.4;
// never when the smaller height is 0.
bool OnOneLine(const CPdfiumRect& a, const CPdfiumRect& b) {
  const float smaller = std::min(a.Height(), b.Height());
  if (!(smaller != 0.0f)) return false;
  // Heights of 12 and 10 with edges 3 apart give 0.3, one line; 5 apart gives 0.5, two lines.
  return std::fabs(a.bottom - b.bottom) / smaller < 0.4f;
}

}  // namespace

bool LineRecordLess(const std::shared_ptr<CellLineRecord>& x, const std::shared_ptr<CellLineRecord>& y) {
  if (!x || !y) return false;
  // Closeness does not carry over: with heights of 10 and edges at 0, 3 and 6, the first two and
  // the last two share a line, but the first and third do not.
  if (OnOneLine(x->rect, y->rect)) return x->rect.left < y->rect.left;
  return x->rect.bottom < y->rect.bottom;
}

std::unique_ptr<CTextColumn> GroupLinesIntoParagraphs(CellLineRecordList* records) {
  struct State {
    // Points into a paragraph owned by the list below; the paragraph stays in place while the list
    // grows.
    CTextParagraph* current = nullptr;
    // The smallest fit accepted so far, unset until a second line has joined a paragraph.
    std::optional<float> fitEnd;
    float rightEdge = 0.0f;
  };
  // Kept per source paragraph, so lines of different paragraphs that alternate in the sorted order
  // do not mix.
  std::map<int32_t, State> states;
  std::list<std::unique_ptr<CTextParagraph>> made;
  for (const auto& record : *records) {
    if (!record || !record->line) continue;
    std::unique_ptr<CTextLine> line = std::move(record->line);
    const float right = line->rect.right;
    State& state = states[record->paragraphIndex];
    bool start = state.current == nullptr;
    if (!start) {
      const CTextLine* last = state.current->lines.empty() ? nullptr : state.current->lines.back().get();
      // Take lines ending at 200, 195 and 120, with first words 30 wide. The second line gives a
      // fit of 230 against an edge of 200 and joins. A fourth line after the one ending at 120
      // gives 150 against 200, so its first word had room above and it starts a new paragraph.
      float fit = last ? last->rect.right : 0.0f;
      if (!line->words.empty() && line->words.front()) fit += line->words.front()->rect.Width();
      if (state.fitEnd) fit = std::min(fit, *state.fitEnd);
      const float edge = std::max(right, state.rightEdge);
      if (edge > fit) {
        // The first word would have fitted behind the line above: that
        // line ended a paragraph.
        start = true;
        // The fit is deliberately not stored here. The right edge never shrinks, so a stored fit
        // of 150 against an edge of 200 would make each later line of this source paragraph start
        // a new one.
        state.rightEdge = edge;
      } else {
        state.fitEnd = fit;
        state.rightEdge = edge;
      }
    } else {
      state.rightEdge = right;
    }
    if (start) {
      made.push_back(std::make_unique<CTextParagraph>());
      state.current = made.back().get();
    }
    state.current->lines.push_back(std::move(line));
  }
  records->clear();
  if (made.empty()) return nullptr;
  auto column = std::make_unique<CTextColumn>();
  column->paragraphs = std::move(made);
  return column;
}

void RebuildCellFrame(const CLayoutPage& page, CTableCell* cell) {
  if (cell && cell->frame) RebuildCellFrame(page, cell->frame.get());
}

void RebuildCellFrame(const CLayoutPage& page, CTextFrame* frame) {
  if (!frame) return;
  const CPdfiumMatrix matrix = frame->GetRotationMatrix(page);
  CellLineRecordList records;
  int32_t paragraphIndex = 0;
  for (const auto& band : frame->bands) {
    if (!band) continue;
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) {
        for (auto& line : paragraph->lines) {
          if (!line) continue;
          // Measured afresh from the words, because the paragraph grouping later compares this
          // right edge with word widths.
          line->rect = WordUnion(*line);
          auto record = std::make_shared<CellLineRecord>();
          record->rect = matrix.TransformRect(line->rect);
          record->line = std::move(line);
          record->matrix = matrix;
          record->paragraphIndex = paragraphIndex;
          records.push_back(std::move(record));
        }
        // Counts on across columns and bands, so each source paragraph of the frame has its own
        // index.
        ++paragraphIndex;
      }
    }
  }
  frame->bands.clear();

  // The list's merge sort is stable and safe with this comparison, which
  // is not transitive.
  records.sort(LineRecordLess);
  CellLineRecordList aside;
  if (!records.empty()) {
    auto prev = records.begin();
    for (auto cur = std::next(prev); cur != records.end();) {
      if (!*prev || !*cur) {
        prev = cur++;
        continue;
      }
      CPdfiumRect overlap = (*prev)->rect;
      overlap.Intersect((*cur)->rect);
      const float shared = Area(overlap);
      const float prevArea = Area((*prev)->rect);
      const float curArea = Area((*cur)->rect);
      // Half of either area is enough. A line of area 1000 and one of 300 sharing 200 pass, as 200
      // exceeds 150, and the smaller is set aside. Two lines without area share 0 and do not pass.
      if (shared > 0.5f * prevArea || shared > 0.5f * curArea) {
        // One lies on top of the other: the smaller goes aside.
        if (prevArea < curArea) {
          aside.push_back(*prev);
          records.erase(prev);
          // The current record takes over as the one to compare with and the walk moves on.
          // Erasing from a list leaves the iterators to its other records valid.
          prev = cur++;
        } else {
          aside.push_back(*cur);
          cur = records.erase(cur);
        }
        continue;
      }
      if (OnOneLine((*cur)->rect, (*prev)->rect)) {
        CellLineRecord& into = **prev;
        if (!into.line) {
          into.line = std::move((*cur)->line);
        } else if ((*cur)->line) {
          // The sort has put pieces of one line in order from left to right, so appending keeps
          // the words in order. The joined line keeps the paragraph index of its first piece.
          into.line->words.splice(into.line->words.end(), (*cur)->line->words);
        }
        if (into.line) {
          // The grown rectangle is what the next record is compared with, so a line in several
          // pieces is gathered step by step.
          into.line->rect = WordUnion(*into.line);
          into.rect = into.matrix.TransformRect(into.line->rect);
        }
        cur = records.erase(cur);
        continue;
      }
      prev = cur++;
    }
  }

  // When no lines remain, the frame is left without bands and its rectangle stays as it was.
  if (auto column = GroupLinesIntoParagraphs(&records)) {
    auto band = std::make_shared<CTextBand>();
    band->columns.push_back(std::move(column));
    frame->bands.push_back(std::move(band));
    UpdateBandBounds(frame->bands.begin(), frame->bands.end());
    frame->rect = frame->ComputeBounds();
  }
  if (auto column = GroupLinesIntoParagraphs(&aside)) {
    column->UpdateBounds();
    frame->floatingLines.push_back(std::move(column));
  }
  // Comes last, as it reads the words of both the new band and the floating lines.
  UpdateFrameOrder(frame);
}

bool CTextPostPass::Run(CLayoutPage* page) {
  if (!page) return false;
  for (const auto& table : page->tables) {
    if (!table) continue;
    for (const auto& cell : table->cells) RebuildCellFrame(*page, cell.get());
  }
  for (const auto& frame : page->items) {
    if (frame) PruneEmptyTextItems(frame.get());
  }
  return true;
}
