/*
 * Finds table grids on a page by grouping rulings that cross and turning each large enough group
 * into a grid. Analyze resets the previous results, collects text and rulings, then has BuildGrids
 * form the groups with a union-find and pass them through the frame, edge, cell and border steps.
 * RetainGrid takes the survivors and records which group owns each ruling. The run's flags are
 * shared state: retaining many grids tightens the frame check for the groups that follow. Grids
 * hold pointers to the stored rulings, so the ruling lists must not change while grids are in use.
 */
#include "layout/table/grid/page_grid_analyzer.h"

#include <algorithm>
#include <numeric>

#include "layout/table/grid/grid_construction.h"
#include "layout/table/grid/grid_flags.h"
#include "layout/table/grid/styled_page_grid.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// Retained grids after which only closed frames are kept.
constexpr size_t kGridsBeforeClosedOnly = 64;
// How far beyond a vertical ruling's ends horizontal candidates are looked
// for.
constexpr float kCrossingWindow = 5.0f;
// Plausibility: the smallest mean and the smallest single cell size.
constexpr float kMinMeanCellSize = 10.0f;
constexpr float kMinCellSize = 8.0f;

CPdfiumMatrix PageMatrixOf(CPdfiumPage* page) { return page ? page->GetPageMatrix() : CPdfiumMatrix(); }

// Union-find over the rulings of the crossing groups: each set carries the
// index of the group it is (a vertical ruling's index).
class CGroupSets {
 public:
  // A node starts as its own group. Verticals take nodes 0 to nV - 1 and horizontals follow, so a
  // horizontal that was never joined has a label beyond the range of group numbers.
  explicit CGroupSets(size_t count) : parent_(count), size_(count, 1), label_(count) {
    std::iota(parent_.begin(), parent_.end(), size_t{0});
    std::iota(label_.begin(), label_.end(), size_t{0});
  }
  size_t Find(size_t x) {
    size_t root = x;
    while (parent_[root] != root) root = parent_[root];
    // Second pass: hang the nodes on the path directly under the root, which keeps later lookups
    // short.
    while (parent_[x] != root) {
      const size_t next = parent_[x];
      parent_[x] = root;
      x = next;
    }
    return root;
  }
  size_t Label(size_t x) { return label_[Find(x)]; }
  // Joins the sets of a and b; the joined set is group `label`.
  void Join(size_t a, size_t b, size_t label) {
    size_t ra = Find(a), rb = Find(b);
    if (ra != rb) {
      // The larger set keeps its root, so the root says nothing about the group number; that is
      // why labels are kept separately.
      if (size_[ra] < size_[rb]) std::swap(ra, rb);
      parent_[rb] = ra;
      size_[ra] += size_[rb];
    }
    label_[ra] = label;
  }

 private:
  std::vector<size_t> parent_;
  std::vector<size_t> size_;
  std::vector<size_t> label_;
};

// Each ruling's ends are stretched by the other's half width plus the spread. A vertical from 100
// to 200 meets a horizontal of half width 0.5 at positions 98.7 to 201.3 when the spread is 0.8.
bool Crosses(const CRulingLine& h, const CRulingLine& v, float spread) {
  return v.start - (h.halfWidth + spread) <= h.position && h.position <= v.end + (h.halfWidth + spread) &&
         h.start - (v.halfWidth + spread) <= v.position && v.position <= h.end + (v.halfWidth + spread);
}

}  // namespace

CPageGridAnalyzer::CPageGridAnalyzer(CPdfiumPage* scanned)
    : CPageGridAnalyzerBase(nullptr, scanned, PageMatrixOf(scanned), 0) {}

CPageGridAnalyzer::CPageGridAnalyzer(CPdfiumPageObjects* scanned, const CPdfiumMatrix* toAnalysis)
    : CPageGridAnalyzerBase(nullptr, scanned, toAnalysis ? *toAnalysis : CPdfiumMatrix(), 0) {}

CPageGridAnalyzer::CPageGridAnalyzer(void* callerContext, CPdfiumPage* scanned)
    : CPageGridAnalyzerBase(callerContext, scanned, PageMatrixOf(scanned), 0) {}

CPageGridAnalyzer::CPageGridAnalyzer(void* callerContext, CPdfiumPage* scanned, const CPdfiumMatrix* toAnalysis,
                                     uint32_t keepAll)
    : CPageGridAnalyzerBase(callerContext, scanned, toAnalysis ? *toAnalysis : CPdfiumMatrix(), keepAll) {}

CPageGridAnalyzer::~CPageGridAnalyzer() = default;

int32_t CPageGridAnalyzer::Analyze(uint32_t runFlags) {
  flags = runFlags;
  // Must precede the collection of rulings and the building of grids, which work with this run's
  // tolerances.
  tolerances = CGridTolerances::ForFlags(flags);
  ClearInputs();
  grids.clear();
  backgroundPaths.clear();
  removed_.clear();
  CollectTextObjects();
  // A page without text gives 1 before any ruling is collected. A cancelled run gives 0 with no
  // grids.
  if (textObjects.empty()) return 1;
  CollectRulings(GetObjectLists());
  if (cancelCallback && cancelCallback()) return 0;
  const int32_t built = BuildGrids();
  // In page-element mode the background step supplies the result, so the -1 that BuildGrids gives
  // for too few rulings is not passed on.
  if (flags & kGridPageElementMode) return AssignCellBackgrounds();
  return built;
}

int32_t CPageGridAnalyzer::BuildGrids() {
  const std::vector<CRulingLine>& h = horizontalRulings.Lines();
  const std::vector<CRulingLine>& v = verticalRulings.Lines();
  // Sized before the early return, so the owner lists match the ruling lists even when no grid is
  // built; -1 means no owner.
  horizontalOwner.assign(h.size(), -1);
  verticalOwner.assign(v.size(), -1);
  if (h.size() < 2 || v.size() < 2) return -1;

  // Crossing groups: every vertical ruling starts a group; a horizontal
  // one joins the group of the first vertical it crosses, and a vertical
  // crossing a horizontal of another group moves its group there.
  const size_t nV = v.size();
  CGroupSets sets(nV + h.size());
  std::vector<bool> owned(h.size(), false);
  const float spread = tolerances.spreadTolerance;
  for (size_t i = 0; i < nV; ++i) {
    const CRulingLine& vertical = v[i];
    const float low = vertical.start - kCrossingWindow;
    const float high = vertical.end + kCrossingWindow;
    // The halving searches need the horizontals in ascending order of position.
    const size_t below = static_cast<size_t>(
        std::partition_point(h.begin(), h.end(), [&](const CRulingLine& r) { return r.position < low; }) - h.begin());
    const size_t above = static_cast<size_t>(
        std::partition_point(h.begin(), h.end(), [&](const CRulingLine& r) { return r.position <= high; }) -
        h.begin());
    // The range takes one more ruling on either side of the window. For horizontals at 0, 50, 100
    // and 150 and a vertical from 48 to 102, the window is 43 to 107 and the range runs from index
    // 0 to 3. Crosses makes the actual decision.
    const size_t first = below > 0 ? below - 1 : 0;
    const size_t last = above < h.size() ? above : h.size() - 1;
    // The vertical's group changes only when it joins another one.
    size_t group = sets.Label(i);
    for (size_t j = first; j <= last; ++j) {
      if (!Crosses(h[j], vertical, spread)) continue;
      const size_t node = nV + j;
      if (!owned[j]) {
        owned[j] = true;
        sets.Join(i, node, group);
        continue;
      }
      const size_t other = sets.Label(node);
      if (other == group) continue;
      // The horizontal's group wins, and everything gathered so far moves along. If vertical 0
      // owns horizontal 1, and vertical 1 first takes horizontal 0 and then meets horizontal 1,
      // all four end in group 0.
      sets.Join(i, node, other);
      group = other;
    }
  }
  std::vector<std::vector<int32_t>> verticalMembers(nV);
  std::vector<std::vector<int32_t>> horizontalMembers(nV);
  // Labels passed to Join stem from verticals, so they stay below nV. Filling by rising index also
  // keeps each member list in position order, as the grid's line lists require.
  for (size_t i = 0; i < nV; ++i) verticalMembers[sets.Label(i)].push_back(static_cast<int32_t>(i));
  for (size_t j = 0; j < h.size(); ++j) {
    // The owned test also guards the index, because the label of an unjoined horizontal is nV or
    // more.
    if (owned[j]) horizontalMembers[sets.Label(nV + j)].push_back(static_cast<int32_t>(j));
  }

  const bool pageElements = (flags & kGridPageElementMode) != 0;
  for (size_t g = 0; g < nV; ++g) {
    // Groups that were merged into another have no members left and drop out here too.
    if (horizontalMembers[g].size() < 2 || verticalMembers[g].size() < 2) continue;
    const int32_t group = static_cast<int32_t>(g);
    std::unique_ptr<CPageGrid> grid;
    if (pageElements) {
      grid = std::make_unique<CStyledPageGrid>(group, tolerances, this, &walkLayers);
    } else {
      grid = std::make_unique<CPageGrid>(group, tolerances);
    }
    for (int32_t j : horizontalMembers[g]) grid->horizontalLines.push_back(&h[static_cast<size_t>(j)]);
    for (int32_t i : verticalMembers[g]) grid->verticalLines.push_back(&v[static_cast<size_t>(i)]);
    // The order matters: the frame check records the open sides that edge building uses, and cells
    // need the edges. The flags are read afresh for each group, since RetainGrid may have set the
    // closed-frame bit. A failed step skips the rest.
    bool passes = CheckGridFrame(*grid, (flags & kGridClosedFramesOnly) != 0) && BuildGridEdges(*grid) &&
                  grid->BuildCells() && grid->BuildBorders() && grid->rowEdges.size() >= 2 &&
                  grid->columnEdges.size() >= 2 && !grid->cells.empty() && (!pageElements || IsPlausibleGrid(*grid));
    // One single box is no table.
    if (passes && pageElements) passes = grid->rowEdges.size() >= 3 || grid->columnEdges.size() >= 3;
    // The rejected grid is destroyed here, and its rulings keep the owner -1.
    if (!passes) continue;
    RetainGrid(std::move(grid), group, horizontalMembers[g], verticalMembers[g]);
  }

  if ((flags & kGridSortBySize) && !grids.empty()) {
    std::vector<std::pair<float, size_t>> keys;
    for (size_t i = 0; i < grids.size(); ++i) {
      const CPdfiumRect outer = grids[i]->GetOuterRect();
      // The key is half the perimeter, in ascending order: a 150 by 100 grid (250) comes before a
      // 200 by 100 one (300). Equal keys keep the order in which the grids were found.
      keys.push_back({outer.Width() + outer.Height(), i});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<CPageGrid>> sorted;
    for (const auto& key : keys) sorted.push_back(std::move(grids[key.second]));
    grids = std::move(sorted);
  }
  return 0;
}

void CPageGridAnalyzer::RetainGrid(std::unique_ptr<CPageGrid> grid, int32_t group,
                                   const std::vector<int32_t>& horizontals, const std::vector<int32_t>& verticals) {
  for (int32_t j : horizontals) horizontalOwner[static_cast<size_t>(j)] = group;
  for (int32_t i : verticals) verticalOwner[static_cast<size_t>(i)] = group;
  // Dropped entries index the group's member list, not the page's rulings. With members 4, 7 and
  // 9, a dropped 1 releases ruling 7. This has to follow the loops above, which would otherwise
  // claim it again.
  for (int32_t k : grid->droppedHorizontal) {
    if (k >= 0 && static_cast<size_t>(k) < horizontals.size()) {
      horizontalOwner[static_cast<size_t>(horizontals[static_cast<size_t>(k)])] = -1;
    }
  }
  for (int32_t k : grid->droppedVertical) {
    if (k >= 0 && static_cast<size_t>(k) < verticals.size()) {
      verticalOwner[static_cast<size_t>(verticals[static_cast<size_t>(k)])] = -1;
    }
  }
  grids.push_back(std::move(grid));
  // The 64th retained grid sets the bit, so open frames are refused from the next group on.
  if (grids.size() >= kGridsBeforeClosedOnly) flags |= kGridClosedFramesOnly;
}

bool CPageGridAnalyzer::IsPlausibleGrid(const CPageGrid& grid) const {
  const auto& cells = grid.cells;
  // This test comes first, so fewer than three cells fail even when keepAllGrids is set; that
  // setting skips the size, span and overlap tests below.
  if (cells.size() < 3) return false;
  if (keepAllGrids) return true;
  CPdfiumRect outer = matrix.TransformRect(grid.GetOuterRect());
  // The mapping can flip or turn the rectangle, so its sides are ordered before width and height
  // are compared.
  outer.Normalize();
  float minWidth = outer.Width();
  float minHeight = outer.Height();
  double sumWidth = 0, sumHeight = 0;
  for (const CGridCell& cell : cells) {
    CPdfiumRect r = matrix.TransformRect(cell.GetRect());
    r.Normalize();
    minWidth = std::min(minWidth, r.Width());
    minHeight = std::min(minHeight, r.Height());
    sumWidth += r.Width();
    sumHeight += r.Height();
  }
  const double n = static_cast<double>(cells.size());
  // Widths of 8.5, 9 and 12 each pass the single-cell minimum, but their mean of about 9.8 fails
  // the grid.
  if (sumWidth / n < kMinMeanCellSize || sumHeight / n < kMinMeanCellSize || minWidth < kMinCellSize ||
      minHeight < kMinCellSize) {
    return false;
  }
  const int32_t rows = grid.RowCount();
  const int32_t columns = grid.ColumnCount();
  const CGridCell& first = cells.front();
  auto allSpan = [&](auto span) {
    return std::all_of(cells.begin(), cells.end(), [&](const CGridCell& c) { return span(c) == span(first); });
  };
  // Cells that all span the full width form a mere stack, which includes any one-column grid,
  // where span and column count are both 1. The next test does the same for a single row.
  if (first.columnSpan == columns && allSpan([](const CGridCell& c) { return c.columnSpan; })) return false;
  if (first.rowSpan == rows && allSpan([](const CGridCell& c) { return c.rowSpan; })) return false;
  // Two cells overlap exactly when they share a position.
  std::vector<bool> taken(static_cast<size_t>(rows) * static_cast<size_t>(columns), false);
  for (const CGridCell& cell : cells) {
    // Clamping to the grid keeps the index inside the position list even if a span reaches past
    // the last row or column.
    for (int32_t r = std::max(0, cell.row); r < std::min(rows, cell.row + cell.rowSpan); ++r) {
      for (int32_t c = std::max(0, cell.column); c < std::min(columns, cell.column + cell.columnSpan); ++c) {
        const size_t index = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
        if (taken[index]) return false;
        taken[index] = true;
      }
    }
  }
  return true;
}
