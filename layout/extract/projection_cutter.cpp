/*
 * Finds where a block of items can be cut into rows or columns. Both public calls share FindCuts,
 * which sorts the items along the axis, collects candidate positions, weighs each by what covers
 * it and keeps the low points between higher neighbours. Items 0-10 and 20-30 as columns give
 * candidates 0, 10, 15, 20, 30 with coverage 1, 1, 0, 1, 1, hence cuts 0, 15, 30.
 */
#include "layout/extract/projection_cutter.h"

#include <algorithm>
#include <utility>

#include "layout/extract/safe_sort.h"
#include "layout/model/page_element.h"
#include "layout/model/text_line.h"

namespace {

// Valleys must lie below these coverages: characters for rows, items for
// columns.
constexpr int32_t kRowValley = 100;
constexpr int32_t kColumnValley = 5;
// A line covers the candidates this far inside its bottom and top.
constexpr float kRowInset = 3.0f;

// Items other than text lines weigh nothing in row coverage, though their edges still become
// candidates.
int32_t LineCharacters(const CPageElement& item) {
  if (item.GetKind() != LayoutItemKind::kTextLine) return 0;
  int32_t count = 0;
  for (const auto& word : static_cast<const CTextLine&>(item).words) {
    if (word) count += static_cast<int32_t>(word->text.size());
  }
  return count;
}

}  // namespace

void CProjectionCutter::FindRowCuts(std::vector<CPageElement*>& items, std::vector<float>* cuts) const {
  FindCuts(items, true, cuts);
}

void CProjectionCutter::FindColumnCuts(std::vector<CPageElement*>& items, std::vector<float>* cuts) const {
  FindCuts(items, false, cuts);
}

void CProjectionCutter::FindCuts(std::vector<CPageElement*>& items, bool rows, std::vector<float>* cuts) const {
  if (!cuts) return;
  auto mapped = [&](const CPageElement* item) { return matrix_.TransformRect(item->rect); };
  // Sorting makes `items[i + 1]` the neighbour used for the midpoints below. Empty entries compare
  // equal to everything, which is no strict weak order, hence SafeStableSort.
  SafeStableSort(items, [&](CPageElement* a, CPageElement* b) {
    if (!a || !b) return false;
    return rows ? mapped(a).bottom < mapped(b).bottom : mapped(a).left < mapped(b).left;
  });
  std::vector<float> candidates;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const CPdfiumRect r = mapped(items[i]);
    const CPageElement* next = i + 1 < items.size() ? items[i + 1] : nullptr;
    if (rows) {
      candidates.push_back(r.bottom);
      // The inset keeps a line from covering its own edges, so its middle is the candidate that
      // registers its text: a line from 100 to 112 covers only 103 to 109.
      candidates.push_back((r.bottom + r.top) / 2);
      candidates.push_back(r.top);
      if (next) candidates.push_back((r.top + mapped(next).bottom) / 2);
    } else {
      candidates.push_back(r.left);
      candidates.push_back(r.right);
      if (next) candidates.push_back((r.right + mapped(next).left) / 2);
    }
  }
  if (candidates.empty()) return;
  std::sort(candidates.begin(), candidates.end());

  std::vector<std::pair<float, int32_t>> coverage;
  coverage.reserve(candidates.size());
  for (float p : candidates) coverage.emplace_back(p, 0);
  for (const CPageElement* item : items) {
    if (!item) continue;
    const CPdfiumRect r = mapped(item);
    const int32_t weight = rows ? LineCharacters(*item) : 1;
    for (auto& [p, count] : coverage) {
      const bool covered = rows ? (r.bottom + kRowInset <= p && p <= r.top - kRowInset) : (r.left <= p && p <= r.right);
      if (covered) count += weight;
    }
  }
  std::vector<std::pair<float, int32_t>> runs;
  for (const auto& pair : coverage) {
    // Equal neighbours collapse into their first position, so a flat valley yields one cut, at its
    // lower end.
    if (runs.empty() || runs.back().second != pair.second) runs.push_back(pair);
  }
  const int32_t threshold = rows ? kRowValley : kColumnValley;
  cuts->push_back(candidates.front());
  // The first and last runs have a neighbour on one side only and cannot be valleys.
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    if (runs[i].second < runs[i - 1].second && runs[i].second < runs[i + 1].second && runs[i].second < threshold)
      cuts->push_back(runs[i].first);
  }
  cuts->push_back(candidates.back());
}
