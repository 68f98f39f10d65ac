#pragma once

// CPdfiumCodeRangeMap: character-code ranges with a 32-bit value each, as
// CMaps and ToUnicode maps define them. Ranges are added in file order; a
// later range wins where ranges overlap. After Finish the ranges are
// disjoint and sorted, and lookups are binary searches.

#include <cstddef>
#include <cstdint>
#include <vector>

// Codes low..high map to value + (code - origin). A range split by a later
// one keeps its origin, so each piece still counts from the same code.
struct PdfiumCodeRange {
  uint32_t low = 0;
  uint32_t high = 0;
  uint32_t origin = 0;
  uint32_t value = 0;

  uint32_t ValueOf(uint32_t code) const { return value + (code - origin); }
};

class CPdfiumCodeRangeMap {
 public:
  // Adds codes low..high mapping to value, value + 1, ...; a range with
  // high below low is ignored. False, adding nothing, once the map holds
  // the most mappings a CMap may keep.
  bool Add(uint32_t low, uint32_t high, uint32_t value);

  // Resolves overlaps; call once after the last Add and before lookups.
  void Finish();

  // Takes ranges that are already disjoint and sorted by low (the build's
  // predefined data); unsorted input is resolved as if added in order.
  void Assign(std::vector<PdfiumCodeRange> ranges);

  // The range holding a code; null when none does.
  const PdfiumCodeRange* Find(uint32_t code) const;

  // The ranges, disjoint and sorted once finished.
  const std::vector<PdfiumCodeRange>& ranges() const { return ranges_; }
  bool empty() const { return ranges_.empty(); }

 private:
  std::vector<PdfiumCodeRange> ranges_;
  bool finished_ = true;
};
