#include "platform/pdf/font/pdfium_code_range_map.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/pdf/font/font_limits.h"

namespace {

bool SortedAndDisjoint(const std::vector<PdfiumCodeRange>& ranges) {
  for (size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].low <= ranges[i - 1].high) return false;
  }
  return true;
}

// Lays the ranges down in order, each one over the ones before it.
std::vector<PdfiumCodeRange> Paint(const std::vector<PdfiumCodeRange>& ranges) {
  std::map<uint32_t, PdfiumCodeRange> pieces;  // keyed by low
  for (const PdfiumCodeRange& range : ranges) {
    auto it = pieces.upper_bound(range.low);
    if (it != pieces.begin() && std::prev(it)->second.high >= range.low) --it;
    while (it != pieces.end() && it->second.low <= range.high) {
      PdfiumCodeRange old = it->second;
      it = pieces.erase(it);
      if (old.low < range.low) {
        PdfiumCodeRange left = old;
        left.high = range.low - 1;
        pieces.emplace(left.low, left);
      }
      if (old.high > range.high) {
        PdfiumCodeRange right = old;
        right.low = range.high + 1;
        it = pieces.emplace(right.low, right).first;
        break;
      }
    }
    pieces.emplace(range.low, range);
  }
  std::vector<PdfiumCodeRange> result;
  result.reserve(pieces.size());
  for (const auto& [low, piece] : pieces) result.push_back(piece);
  return result;
}

}  // namespace

bool CPdfiumCodeRangeMap::Add(uint32_t low, uint32_t high, uint32_t value) {
  if (high < low) return true;
  if (ranges_.size() >= pdfium_font_limits::kMaxCMapMappings) return false;
  ranges_.push_back({low, high, low, value});
  finished_ = false;
  return true;
}

void CPdfiumCodeRangeMap::Finish() {
  if (finished_) return;
  finished_ = true;
  if (SortedAndDisjoint(ranges_)) return;
  std::vector<PdfiumCodeRange> sorted = ranges_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const PdfiumCodeRange& a, const PdfiumCodeRange& b) { return a.low < b.low; });
  if (SortedAndDisjoint(sorted)) {
    ranges_ = std::move(sorted);
    return;
  }
  ranges_ = Paint(ranges_);
}

void CPdfiumCodeRangeMap::Assign(std::vector<PdfiumCodeRange> ranges) {
  ranges_ = std::move(ranges);
  finished_ = false;
  Finish();
}

const PdfiumCodeRange* CPdfiumCodeRangeMap::Find(uint32_t code) const {
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), code,
                             [](uint32_t c, const PdfiumCodeRange& r) { return c < r.low; });
  if (it == ranges_.begin()) return nullptr;
  --it;
  return code <= it->high ? &*it : nullptr;
}
