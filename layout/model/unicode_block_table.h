#pragma once

// UnicodeBlockTable: the Unicode block of a code point, as a block index 1
// to 223 (0 for none). The indices number the blocks of Unicode 6.1 in code
// point order, with the Private Use Area cut into three blocks (145
// U+E000..U+E814, 146 U+E815..U+E864, 147 U+E865..U+F8FF) and Old North
// Arabian (182) added; gaps between blocks and blocks of later versions
// belong to no block. The font selection of extraction switches on the
// indices.
//
// Lookups go through 272 buckets of 4096 code points, each listing the
// blocks that meet it in ascending order, and a binary search within the
// bucket; they allocate nothing. The process-wide table is complete before
// its first use and only read afterwards.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct UnicodeBlock {
  uint32_t index = 0;
  uint32_t first = 0;
  uint32_t last = 0;
};

class UnicodeBlockTable {
 public:
  static constexpr size_t kSlotCount = 224;
  static constexpr size_t kBucketCount = 272;

  // An empty table: every slot zero, no buckets; Build fills it.
  UnicodeBlockTable() = default;
  UnicodeBlockTable(const UnicodeBlockTable&) = delete;
  UnicodeBlockTable& operator=(const UnicodeBlockTable&) = delete;

  // The process-wide table, built on first use.
  static const UnicodeBlockTable& Instance();

  // Sets up 272 empty buckets and adds blocks 1 to 223 in ascending order.
  void Build();
  // Stores {index, first, last} in slot `index` and lists it in every
  // bucket from first >> 12 to last >> 12; a block whose first bucket lies
  // after its last is stored and listed nowhere. An index outside 1 to 223
  // changes nothing, and buckets past the last one are not touched.
  void AddBlock(uint32_t index, uint32_t first, uint32_t last);
  // The index of the block holding `codePoint`; 0 when none does,
  // including every value above U+10FFFF.
  uint32_t FindBlock(uint32_t codePoint) const;

  // The record in slot `index`; the zero record outside 1 to 223.
  const UnicodeBlock& GetBlock(uint32_t index) const;
  // The blocks listed in bucket `bucket` (empty past the last bucket).
  size_t GetBucketSize(size_t bucket) const { return bucket < buckets_.size() ? buckets_[bucket].size() : 0; }

 private:
  std::array<UnicodeBlock, kSlotCount> blocks_{};
  std::vector<std::vector<const UnicodeBlock*>> buckets_;
};
