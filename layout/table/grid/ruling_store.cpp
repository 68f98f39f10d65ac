/*
 * Keeps each direction's rulings in a sorted list where a newcomer absorbs the neighbours it
 * reaches, and files the page objects behind a ruling under its id. When rulings fuse, their
 * sources move to the surviving id, so FindSources answers for that id alone. CollectPageGrids
 * pairs each list with its owner vector by index, so it gives nothing until the owners are filled.
 */
#include "layout/table/grid/ruling_store.h"

#include <cmath>

#include "layout/table/grid/grid_limits.h"

CRulingStore::~CRulingStore() = default;

bool CRulingStore::AddHorizontalRuling(PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine line) {
  return AddRuling(horizontalRulings, position, layerIndex, line, true);
}

bool CRulingStore::AddVerticalRuling(PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine line) {
  return AddRuling(verticalRulings, position, layerIndex, line, false);
}

bool CRulingStore::AddRuling(CRulingList& list, PdfiumObjectPosition position, uint32_t layerIndex, CRulingLine r,
                             bool horizontal) {
  if (!r.IsFinite()) return true;
  // Counts finite candidates of both directions, merged or not, until ClearStore sets the count
  // back to zero.
  if (++candidates_ > grid_limits::kMaxRulingCandidates) return true;
  const CGridTolerances& t = tolerances;
  auto merge = [&](CRulingLine& into, const CRulingLine& other) {
    return horizontal ? MergeHorizontalRuling(into, other, t) : MergeVerticalRuling(into, other, t);
  };
  const size_t place = list.PartitionPoint([&](const CRulingLine& e) { return RulingOrderLess(e, r, t); });
  std::vector<int32_t>& merged = merged_;
  merged.clear();
  size_t last = place;
  // Merging changes r, so each further entry is tested against the ruling as merged so far, and
  // the first that fails ends the run.
  while (last < list.size() && merge(r, list[last])) {
    merged.push_back(list[last].id);
    ++last;
  }
  size_t first = place;
  if (place > 0 && merge(r, list[place - 1])) {
    merged.push_back(list[place - 1].id);
    first = place - 1;
  }
  // Tested only after merging: with full lists, a ruling that joins an existing one is still
  // taken, since it adds no entry.
  if (merged.empty() && horizontalRulings.size() + verticalRulings.size() >= grid_limits::kMaxRulings) return true;
  if (r.id < 0) r.id = static_cast<int32_t>(nextId++);
  if (merged.empty()) {
    list.Insert(place, r);
  } else {
    // With place 3, entries 3 and 4 absorbed and then entry 2 as well, first is 2 and last is 5:
    // three entries become one.
    list.ReplaceRange(first, last, r);
  }
  // Must come before the loop below: it makes the slot for r.id exist, so SourcesFor cannot resize
  // sources_ there while `from` refers into it.
  SourcesFor(r.id).push_back({position, layerIndex});
  for (int32_t id : merged) {
    if (id == r.id || id < 0 || static_cast<size_t>(id) >= sources_.size()) continue;
    std::vector<CRulingSource>& from = sources_[static_cast<size_t>(id)];
    std::vector<CRulingSource>& into = SourcesFor(r.id);
    into.insert(into.end(), from.begin(), from.end());
    std::vector<CRulingSource>().swap(sources_[static_cast<size_t>(id)]);
  }
  return true;
}

std::vector<CRulingSource>& CRulingStore::SourcesFor(int32_t id) {
  const size_t index = static_cast<size_t>(id);
  // Boxes draw on the same id counter, so ruling ids can skip slots; the gaps become empty lists,
  // which FindSources reports as null.
  if (index >= sources_.size()) sources_.resize(index + 1);
  return sources_[index];
}

bool CRulingStore::AddBox(CGridBox& box, std::vector<CGridBox>& list) {
  const CPdfiumRect& r = box.rect;
  if (!std::isfinite(r.left) || !std::isfinite(r.right) || !std::isfinite(r.bottom) || !std::isfinite(r.top)) {
    return true;
  }
  if (list.size() >= grid_limits::kMaxBoxes) return true;
  if (box.id < 0) box.id = static_cast<int32_t>(nextId++);
  list.push_back(box);
  return true;
}

std::set<PdfiumObjectPosition> CRulingStore::CollectPageGrids() const {
  std::set<PdfiumObjectPosition> positions;
  auto collect = [&](const CRulingList& list, const std::vector<int32_t>& owners) {
    const std::vector<CRulingLine>& lines = list.Lines();
    for (size_t i = 0; i < lines.size() && i < owners.size(); ++i) {
      if (owners[i] < 0) continue;
      if (const std::vector<CRulingSource>* found = FindSources(lines[i].id)) {
        for (const CRulingSource& source : *found) positions.insert(source.position);
      }
    }
  };
  collect(horizontalRulings, horizontalOwner);
  collect(verticalRulings, verticalOwner);
  return positions;
}

const std::vector<CRulingSource>* CRulingStore::FindSources(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= sources_.size() || sources_[static_cast<size_t>(id)].empty()) {
    return nullptr;
  }
  return &sources_[static_cast<size_t>(id)];
}

void CRulingStore::ClearStore() {
  horizontalRulings.Clear();
  verticalRulings.Clear();
  horizontalOwner.clear();
  verticalOwner.clear();
  smallSquares.clear();
  smallCircles.clear();
  largeCircles.clear();
  boxes.clear();
  sources_.clear();
  candidates_ = 0;
}
