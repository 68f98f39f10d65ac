/*
 * Maps code points to block indices. Build fills the slots and lists each block in the buckets it
 * meets; FindBlock then picks a bucket by the code point's upper bits and searches it.
 */
#include "layout/model/unicode_block_table.h"

#include <algorithm>

#include "layout/model/unicode_block_data.h"

const UnicodeBlockTable& UnicodeBlockTable::Instance() {
  struct BuiltTable {
    BuiltTable() { table.Build(); }
    UnicodeBlockTable table;
  };
  // C++ initialises a local static once even when threads race, so callers see only a fully built
  // table.
  static const BuiltTable built;
  return built.table;
}

void UnicodeBlockTable::Build() {
  blocks_ = {};
  buckets_.assign(kBucketCount, {});
  for (const UnicodeBlockRow& row : kUnicodeBlockRows) AddBlock(row.index, row.first, row.last);
}

void UnicodeBlockTable::AddBlock(uint32_t index, uint32_t first, uint32_t last) {
  // Slot 0 has to stay zero, as GetBlock returns it for indices out of range.
  if (index == 0 || index >= kSlotCount) return;
  UnicodeBlock& block = blocks_[index];
  block = {index, first, last};
  if (buckets_.empty()) return;
  size_t end = std::min<size_t>(last >> 12, buckets_.size() - 1);
  // The buckets point into `blocks_`, so the table must not be copied.
  for (size_t bucket = first >> 12; bucket <= end; ++bucket) buckets_[bucket].push_back(&block);
}

uint32_t UnicodeBlockTable::FindBlock(uint32_t codePoint) const {
  if (codePoint > 0x10FFFF) return 0;
  size_t bucket = codePoint >> 12;
  if (bucket >= buckets_.size()) return 0;
  const std::vector<const UnicodeBlock*>& list = buckets_[bucket];
  size_t lo = 0;
  size_t hi = list.size();
  // The search relies on ascending, disjoint blocks. U+E820 falls in bucket 14, which lists blocks
  // 145, 146 and 147; mid is 1, so 146 is returned at once.
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    const UnicodeBlock* block = list[mid];
    if (block->first > codePoint) {
      hi = mid;
    } else if (block->last >= codePoint) {
      return block->index;
    } else {
      lo = mid + 1;
    }
  }
  return 0;
}

const UnicodeBlock& UnicodeBlockTable::GetBlock(uint32_t index) const {
  return index < kSlotCount ? blocks_[index] : blocks_[0];
}
