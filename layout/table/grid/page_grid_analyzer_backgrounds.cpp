// Cell backgrounds of page-element mode: cells take the colour of the
// filled path behind them, and paths lying inside a grid leave the run's
// object lists (the table carries them as fills or rulings).

#include <algorithm>

#include "layout/table/grid/grid_limits.h"
#include "layout/table/grid/grid_paint.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// A path covering more than this share of a cell colours it; one with
// more than the second share of its box inside a grid is removed.
constexpr float kCoverShare = 0.5f;
constexpr float kInsideShare = 0.8f;

CPdfiumRect BoxOf(const CGridPathRecord& record) {
  CPdfiumRect box = record.matrix.TransformRect(record.path->GetBBox());
  box.Normalize();
  return box;
}

float Area(const CPdfiumRect& r) { return r.Width() * r.Height(); }

bool HasArea(const CPdfiumRect& r) { return r.Width() > 0 && r.Height() > 0; }

}  // namespace

int32_t CPageGridAnalyzer::AssignCellBackgrounds() {
  if (grids.empty()) return -1;
  backgroundPaths.assign(grids.size(), {});
  CollectGridPaths(GetObjectLists(), matrix);
  for (size_t g = 0; g < grids.size(); ++g) {
    for (CGridCell& cell : grids[g]->cells) AssignCellFill(g, cell);
  }
  ruledPositions_ = CollectPageGrids();
  for (size_t g = 0; g < grids.size(); ++g) {
    for (const CGridPathRecord& record : backgroundPaths[g]) RemoveGridPath(*grids[g], record);
  }
  return 1;
}

void CPageGridAnalyzer::CollectGridPaths(CPdfiumPageObjects* content, const CPdfiumMatrix& walk) {
  if (!page) return;
  backgroundPaths.resize(grids.size());
  std::vector<CPdfiumRect> outer;
  for (const auto& grid : grids) outer.push_back(grid->GetOuterRect());
  const CPdfiumRect& pageBox = page->GetBBox();
  // The walk goes on into the first form XObject of a list and ends there.
  std::unordered_set<const CPdfiumPageObjects*> visited;
  CPdfiumPageObjects* list = content;
  CPdfiumMatrix m = walk;
  for (int depth = 0; list && depth <= grid_limits::kMaxFormDepth && visited.insert(list).second; ++depth) {
    CPdfiumPageObjects* next = nullptr;
    CPdfiumMatrix nextMatrix;
    for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      if (const CPdfiumFormObject* form = object->AsForm()) {
        if (form->GetForm()) {
          next = form->GetForm();
          nextMatrix = form->formMatrix * m;
        }
        break;
      }
      const CPdfiumPathObject* path = object->AsPath();
      if (!path) continue;
      CPdfiumRect box = m.TransformRect(path->GetBBox());
      box.Normalize();
      if (!pageBox.Contains(box) || IsSingleSegmentPath(*path)) continue;
      for (size_t g = 0; g < grids.size(); ++g) {
        CPdfiumRect inter = outer[g];
        inter.Intersect(box);
        if (HasArea(inter)) backgroundPaths[g].push_back({list, path, m, pos});
      }
    }
    list = next;
    m = nextMatrix;
  }
}

void CPageGridAnalyzer::AssignCellFill(size_t gridIndex, CGridCell& cell) {
  if (gridIndex >= backgroundPaths.size()) return;
  CPdfiumRect rect = cell.GetRect();
  rect.Normalize();
  const float half = kCoverShare * Area(rect);
  std::vector<std::pair<int32_t, const CPdfiumPathObject*>> covering;
  for (const CGridPathRecord& record : backgroundPaths[gridIndex]) {
    if (!record.path || IsSingleSegmentPath(*record.path) || record.path->fillMode == PdfiumFillMode::kNone) continue;
    CPdfiumRect inter = BoxOf(record);
    inter.Intersect(rect);
    if (HasArea(inter) && Area(inter) > half) covering.push_back({record.path->GetDrawOrder(), record.path});
  }
  if (covering.empty()) return;
  // Painting order decides; among equal orders the later record wins.
  std::stable_sort(covering.begin(), covering.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const CPdfiumPathObject* winner = covering.back().second;
  if (!winner->colorState.HasRef()) return;
  constexpr uint32_t kNoColour = 0xFFFFFFFF;
  const uint32_t rgb = FillColorRRGGBB(*winner, kNoColour, kNoColour);
  if (rgb == kNoColour) return;
  cell.fillColor = 0xFF000000 | rgb;
}

bool CPageGridAnalyzer::RemoveGridPath(const CPageGrid& grid, const CGridPathRecord& record) {
  if (!record.content || !record.path || !record.position) return false;
  // Only the run's own copies lose objects; the document's lists own theirs.
  if (record.content->OwnsObjects()) return false;
  // Found by identity before anything of the path is read.
  const std::pair<const CPdfiumPageObjects*, const CPdfiumPageObject*> key(record.content, record.path);
  if (removed_.count(key) || CPdfiumPageObjects::GetObjectAt(record.position) != record.path) return false;
  // The table carries fills as cell colours and strokes as its rulings; a
  // stroke that is none of them (comb boxes, a frame or mark in a cell) is
  // still to be drawn.
  const bool strokeOnly = record.path->fillMode == PdfiumFillMode::kNone && record.path->stroke;
  if (strokeOnly && !ruledPositions_.count(record.position)) return false;
  const CPdfiumRect outer = grid.GetOuterRect();
  const CPdfiumRect box = BoxOf(record);
  bool inside = outer.Contains(box);
  if (!inside) {
    CPdfiumRect inter = box;
    inter.Intersect(outer);
    inside = HasArea(inter) && Area(inter) > kInsideShare * Area(box);
  }
  if (!inside) return false;
  record.content->Unlink(record.position);
  removed_.insert(key);
  return true;
}
