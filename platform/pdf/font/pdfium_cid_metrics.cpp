#include "platform/pdf/font/pdfium_cid_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/object/pdfium_array.h"

namespace {

struct Entry {
  uint32_t low;
  uint32_t high;
  uint32_t segment;
};

// An array element as a width, 0 when it is not a finite number.
int ValueAt(const CPdfiumArray& array, size_t index) {
  float value = array.GetNumberAt(index);
  return std::isfinite(value) ? PdfiumRound(value) : 0;
}

bool IsNumberAt(const CPdfiumArray& array, size_t index) {
  const CPdfiumObject* object = array.GetDirectObjectAt(index);
  return object && object->IsNumber();
}

}  // namespace

void CPdfiumCidMetrics::Read(const CPdfiumArray& array, size_t valuesPerCid, std::vector<Segment>* segments,
                             std::vector<int>* values, CPdfiumCodeRangeMap* map, size_t* expanded) {
  const size_t limit = pdfium_limits::kMaxWidthEntries;
  const int64_t maxCid = pdfium_font_limits::kMaxCid;
  std::vector<Entry> entries;
  size_t i = 0;
  while (i < array.GetCount() && *expanded < limit) {
    if (!IsNumberAt(array, i)) {
      ++i;
      continue;
    }
    int64_t first = static_cast<int64_t>(std::floor(array.GetNumberAt(i)));
    const CPdfiumObject* next = array.GetDirectObjectAt(i + 1);
    if (!next) break;
    Segment segment;
    int64_t last = 0;
    size_t listValues = 0;
    const CPdfiumArray* list = next->AsArray();
    if (list) {
      listValues = list->GetCount() / valuesPerCid;
      last = first + static_cast<int64_t>(listValues) - 1;
      i += 2;
    } else if (next->IsNumber() && i + 2 + valuesPerCid <= array.GetCount()) {
      last = static_cast<int64_t>(std::floor(next->GetNumber()));
      i += 2;
    } else {
      break;
    }
    size_t valueAt = i;  // range form: the values follow
    if (!list) i += valuesPerCid;
    if (first < 0 || first > maxCid || last < first) continue;
    last = std::min(last, maxCid);
    uint64_t span = static_cast<uint64_t>(last - first) + 1;
    if (span > limit - *expanded) {
      span = limit - *expanded;
      last = first + static_cast<int64_t>(span) - 1;
    }
    *expanded += span;
    segment.first = static_cast<uint32_t>(first);
    segment.list = list != nullptr;
    segment.start = static_cast<uint32_t>(values->size());
    size_t count = list ? static_cast<size_t>(span) * valuesPerCid : valuesPerCid;
    for (size_t v = 0; v < count; ++v) values->push_back(list ? ValueAt(*list, v) : ValueAt(array, valueAt + v));
    entries.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(last),
                       static_cast<uint32_t>(segments->size())});
    segments->push_back(segment);
  }
  // The range map lets later ranges win; adding in reverse makes the first
  // entry of the array win.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) map->Add(it->low, it->high, it->segment);
  map->Finish();
}

const int* CPdfiumCidMetrics::Lookup(const CPdfiumCodeRangeMap& map, const std::vector<Segment>& segments,
                                     const std::vector<int>& values, size_t valuesPerCid, uint16_t cid) {
  const PdfiumCodeRange* range = map.Find(cid);
  if (!range || range->value >= segments.size()) return nullptr;
  const Segment& segment = segments[range->value];
  size_t index = segment.start + (segment.list ? static_cast<size_t>(cid - segment.first) * valuesPerCid : 0);
  return index + valuesPerCid <= values.size() ? &values[index] : nullptr;
}

void CPdfiumCidMetrics::LoadWidths(const CPdfiumArray* w, int defaultWidth) {
  defaultWidth_ = defaultWidth;
  if (w) Read(*w, 1, &widthSegments_, &widthValues_, &widths_, &widthEntries_);
}

void CPdfiumCidMetrics::LoadVertMetrics(const CPdfiumArray* w2, const CPdfiumArray* dw2) {
  if (dw2 && dw2->GetCount() >= 2 && IsNumberAt(*dw2, 0) && IsNumberAt(*dw2, 1)) {
    defaultVert_.vy = ValueAt(*dw2, 0);
    defaultVert_.advance = ValueAt(*dw2, 1);
  }
  if (w2) Read(*w2, 3, &vertSegments_, &vertValues_, &verts_, &vertEntries_);
}

int CPdfiumCidMetrics::GetWidth(uint16_t cid) const {
  const int* width = Lookup(widths_, widthSegments_, widthValues_, 1, cid);
  return width ? *width : defaultWidth_;
}

PdfiumVertMetrics CPdfiumCidMetrics::GetVertMetrics(uint16_t cid) const {
  if (const int* values = Lookup(verts_, vertSegments_, vertValues_, 3, cid)) return {values[0], values[1], values[2]};
  PdfiumVertMetrics metrics = defaultVert_;
  metrics.vx = GetWidth(cid) / 2;
  return metrics;
}
