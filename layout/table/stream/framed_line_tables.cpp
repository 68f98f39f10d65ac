/*
 * Turns floating lines that carry a border or a fill, and whose boxes touch, into tables.
 * Candidate boxes are gathered from the page's frames in device space, and those that abut are
 * joined into groups by union-find. The sides of a group's boxes then give the column and row
 * edges, and each box becomes one cell that may span several positions. The plan holds pointers to
 * the frames' own slots, so the slots must stay where they are until the last group has been
 * tried. Only then are the empty ones erased.
 */
#include "layout/table/stream/framed_line_tables.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/stream/limits.h"
#include "layout/table/stream/text_table_plan.h"

namespace {

// Two box sides this close (points) are one edge.
constexpr float kEdgeTolerance = 2.0f;
// Share of the shorter side two abutting boxes must have in common.
constexpr float kSharedSide = 0.5f;
// Share of a grid's positions its boxes must cover.
constexpr float kLeastCover = 0.5f;

struct FramedLine {
  CTextFrame* frame;
  std::unique_ptr<CTextColumn>* slot;
  CPdfiumRect box;  // device space, normalised (bottom is the upper side)
};

float Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

// Boxes abut when they meet side by side or one above the other. Touching at a corner is not
// enough: boxes 20 and 12 high that meet left to right must share at least 6 points of height.
bool Abut(const CPdfiumRect& a, const CPdfiumRect& b) {
  const float shareY = Overlap(a.bottom, a.top, b.bottom, b.top);
  const float shortY = std::min(a.top - a.bottom, b.top - b.bottom);
  if (shareY >= kSharedSide * shortY &&
      (std::fabs(a.right - b.left) <= kEdgeTolerance || std::fabs(b.right - a.left) <= kEdgeTolerance))
    return true;
  const float shareX = Overlap(a.left, a.right, b.left, b.right);
  const float shortX = std::min(a.right - a.left, b.right - b.left);
  return shareX >= kSharedSide * shortX &&
         (std::fabs(a.top - b.bottom) <= kEdgeTolerance || std::fabs(b.top - a.bottom) <= kEdgeTolerance);
}

// Halves the path while climbing, which keeps later lookups short. It changes parent links but
// never which root an entry has.
size_t Root(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Sorted edge positions with values closer than the tolerance taken as
// the first of them.
std::vector<float> EdgesOf(std::vector<float> values) {
  SafeStableSort(values, [](float a, float b) { return a < b; });
  std::vector<float> edges;
  for (float v : values) {
    // The distance is measured from the edge kept, not from the previous value, so a chain of near
    // values cannot drift into one edge: 100, 101.5, 103 gives 100 and 103.
    if (edges.empty() || v - edges.back() > kEdgeTolerance) edges.push_back(v);
  }
  return edges;
}

// The first edge within the tolerance wins, so with edges 100 and 103 the value 101.5 gets index
// 0.
int32_t EdgeIndex(const std::vector<float>& edges, float value) {
  for (size_t i = 0; i < edges.size(); ++i) {
    if (std::fabs(edges[i] - value) <= kEdgeTolerance) return static_cast<int32_t>(i);
  }
  return -1;
}

// The source has red in its low byte, so red and blue change places: 0x0000FF becomes 0xFFFF0000.
// A colour without an RGB value becomes opaque white.
uint32_t ToArgb(const CPdfiumColor& color) {
  const uint32_t bgr = color.GetRGBValue();
  if (bgr == CPdfiumColor::kNoRGB) return 0xFFFFFFFF;
  return 0xFF000000 | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

bool MakeFromGroup(CLayoutPage& page, std::vector<FramedLine*>& group) {
  std::vector<float> xs, ys;
  for (const FramedLine* line : group) {
    xs.insert(xs.end(), {line->box.left, line->box.right});
    ys.insert(ys.end(), {line->box.bottom, line->box.top});
  }
  CTextTablePlan plan;
  plan.columnEdges = EdgesOf(xs);
  plan.rowEdges = EdgesOf(ys);
  const size_t columns = plan.columnEdges.size() - 1;
  const size_t rows = plan.rowEdges.size() - 1;
  // A single column is no table, and a single row needs at least 3 columns.
  if (columns < 2 || (rows < 2 && columns < 3)) return false;
  if (plan.columnEdges.size() > stream_limits::kMaxEdges || plan.rowEdges.size() > stream_limits::kMaxEdges)
    return false;
  size_t covered = 0;
  for (FramedLine* line : group) {
    const int32_t left = EdgeIndex(plan.columnEdges, line->box.left);
    const int32_t right = EdgeIndex(plan.columnEdges, line->box.right);
    // Bottom is the upper side in these boxes, so it gives the first row and top gives the row
    // after the last.
    const int32_t top = EdgeIndex(plan.rowEdges, line->box.bottom);
    const int32_t bottom = EdgeIndex(plan.rowEdges, line->box.top);
    // A box whose two sides fall on the same edge, such as one under 2 points wide, would span
    // nothing; it rejects the whole group.
    if (left < 0 || right <= left || top < 0 || bottom <= top) return false;
    CTextTableCellPlan cell;
    cell.row = top;
    cell.column = left;
    cell.rowSpan = bottom - top;
    cell.columnSpan = right - left;
    covered += static_cast<size_t>(cell.rowSpan) * static_cast<size_t>(cell.columnSpan);
    const CTextColumn& column = **line->slot;
    if (column.fillColor && column.fillAlpha >= 128) cell.fill = ToArgb(*column.fillColor);
    if (column.borderWidth > 0.0f && column.borderColor) {
      cell.border.drawn = 1;
      cell.border.width = column.borderWidth;
      // White here also means no fill, so a white box without a border gets no edge drawn.
      cell.border.color = ToArgb(*column.borderColor);
    } else if (cell.fill != 0xFFFFFFFF) {
      // A filled box without a border of its own is edged in its fill:
      // a filled cell's undrawn sides are otherwise written black, and
      // a side of the fill's very colour is too. The lowest bit of blue
      // differs.
      cell.border.drawn = 1;
      cell.border.width = 0.25f;
      cell.border.color = cell.fill ^ 0x1;
    }
    cell.content = line->slot;
    cell.source = line->frame;
    plan.cells.push_back(std::move(cell));
  }
  // Spans count in full: a 3 by 3 grid has 9 positions and needs at least 5 covered.
  if (static_cast<float>(covered) < kLeastCover * static_cast<float>(rows * columns)) return false;
  return MakeTextTable(page, plan);
}

}  // namespace

int FindFramedLineTables(CLayoutPage& page) {
  std::vector<FramedLine> lines;
  for (const auto& frame : page.items) {
    if (!frame || frame->vertical || frame->direction != 0 || frame->layer != 0) continue;
    for (auto& slot : frame->floatingLines) {
      if (!slot || slot->paragraphs.empty()) continue;
      if (!(slot->borderWidth > 0.0f) && !slot->fillColor) continue;
      CPdfiumRect box = page.PageToDeviceRect(slot->rect);
      box.Normalize();
      if (!(box.right - box.left > 0.0f) || !(box.top - box.bottom > 0.0f)) continue;
      lines.push_back({frame.get(), &slot, box});
    }
  }
  // The upper limit also bounds the pairwise comparison below, whose work grows with the square of
  // the number of lines.
  if (lines.size() < 3 || lines.size() > stream_limits::kMaxFramedLines) return 0;

  std::vector<size_t> parent(lines.size());
  std::iota(parent.begin(), parent.end(), size_t{0});
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j) {
      if (Abut(lines[i].box, lines[j].box)) parent[Root(parent, i)] = Root(parent, j);
    }
  }
  std::vector<std::vector<FramedLine*>> groups(lines.size());
  // The groups point into lines, which must not grow from here on.
  for (size_t i = 0; i < lines.size(); ++i) groups[Root(parent, i)].push_back(&lines[i]);

  int made = 0;
  for (std::vector<FramedLine*>& group : groups) {
    if (group.size() >= 3 && MakeFromGroup(page, group)) ++made;
  }
  if (made == 0) return 0;
  for (const auto& frame : page.items) {
    // Erasing moves the remaining slots, which would leave the slot pointers of groups still to be
    // tried pointing at the wrong lines; hence it waits until all are done.
    if (frame) std::erase_if(frame->floatingLines, [](const std::unique_ptr<CTextColumn>& line) { return !line; });
  }
  return made;
}
