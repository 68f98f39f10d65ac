#pragma once

// SafeStableSort: a stable merge sort that stays within its range whatever
// the comparison answers, for the layout passes whose orders are not
// strict weak orders (tolerances make them intransitive). With a proper
// order it sorts as std::stable_sort does.

#include <cstddef>
#include <utility>
#include <vector>

template <typename T, typename Less>
void SafeStableSort(std::vector<T>& items, Less less) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t start = 0; start < n; start += 2 * width) {
      const size_t middle = std::min(start + width, n);
      const size_t end = std::min(start + 2 * width, n);
      size_t a = start, b = middle, out = start;
      while (a < middle && b < end) {
        // Takes from the right run only when it is strictly less: stable.
        if (less((*from)[b], (*from)[a])) (*to)[out++] = std::move((*from)[b++]);
        else (*to)[out++] = std::move((*from)[a++]);
      }
      while (a < middle) (*to)[out++] = std::move((*from)[a++]);
      while (b < end) (*to)[out++] = std::move((*from)[b++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}
