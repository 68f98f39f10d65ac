/*
 * Stores a list of rulings in one of two forms and switches between them on demand. Insert and
 * ReplaceRange work on blocks, with starts_ giving the index of the first ruling in each block;
 * MutableLines makes the flat vector the list itself until the next insertion cuts it into blocks
 * again. While blocks hold the list, flat_ is a cache that Lines rebuilds after a change.
 */
#include "layout/table/grid/ruling_list.h"

#include <algorithm>

namespace {

// Rulings per block; a block twice as large is split.
constexpr size_t kBlockSize = 256;

}  // namespace

const CRulingLine& CRulingList::operator[](size_t index) const {
  if (flatOwns_) return flat_[index];
  size_t block = 0, offset = 0;
  Locate(index, &block, &offset);
  return blocks_[block][offset];
}

void CRulingList::Locate(size_t index, size_t* block, size_t* offset) const {
  // Finds the first block starting after index and steps back one: with starts 0, 256 and 400,
  // index 300 gives block 1, offset 44. This needs starts_ to be current and not empty.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  *block = static_cast<size_t>(it - starts_.begin()) - 1;
  *offset = index - starts_[*block];
}

void CRulingList::UpdateStarts(size_t fromBlock) {
  starts_.resize(blocks_.size());
  // Entries before fromBlock are taken as correct, so callers pass the first block whose size
  // changed.
  size_t start = fromBlock == 0 ? 0 : starts_[fromBlock - 1] + blocks_[fromBlock - 1].size();
  for (size_t k = fromBlock; k < blocks_.size(); ++k) {
    starts_[k] = start;
    start += blocks_[k].size();
  }
}

void CRulingList::MakeBlocks() {
  if (!flatOwns_) return;
  blocks_.clear();
  for (size_t i = 0; i < flat_.size(); i += kBlockSize) {
    const size_t end = std::min(flat_.size(), i + kBlockSize);
    blocks_.emplace_back(flat_.begin() + static_cast<std::ptrdiff_t>(i), flat_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  size_ = flat_.size();
  flatOwns_ = false;
  flatValid_ = true;  // flat_ still mirrors the blocks
  UpdateStarts(0);
}

void CRulingList::Insert(size_t index, const CRulingLine& line) {
  MakeBlocks();
  flatValid_ = false;
  if (blocks_.empty()) {
    blocks_.push_back({line});
    size_ = 1;
    UpdateStarts(0);
    return;
  }
  size_t block = 0, offset = 0;
  // Locate is only for existing rulings; an index at or past the end appends to the last block.
  if (index >= size_) {
    block = blocks_.size() - 1;
    offset = blocks_[block].size();
  } else {
    Locate(index, &block, &offset);
  }
  std::vector<CRulingLine>& target = blocks_[block];
  target.insert(target.begin() + static_cast<std::ptrdiff_t>(offset), line);
  ++size_;
  if (target.size() >= 2 * kBlockSize) {
    // The upper half is copied out and target cut before blocks_ grows, because that insertion can
    // move the blocks and leave target dangling.
    std::vector<CRulingLine> upper(target.begin() + static_cast<std::ptrdiff_t>(kBlockSize), target.end());
    target.resize(kBlockSize);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
  }
  UpdateStarts(block);
}

void CRulingList::ReplaceRange(size_t first, size_t last, const CRulingLine& line) {
  if (first >= last || last > size_) return;
  MakeBlocks();
  flatValid_ = false;
  size_t block = 0, offset = 0;
  Locate(first, &block, &offset);
  blocks_[block][offset] = line;
  size_t toErase = last - first - 1;
  size_t k = block;
  size_t from = offset + 1;
  while (toErase > 0 && k < blocks_.size()) {
    std::vector<CRulingLine>& current = blocks_[k];
    // Replacing 250 to 260 in blocks of 256 writes index 250, then erases 5 rulings from this
    // block and 4 from the next.
    const size_t n = std::min(toErase, current.size() - std::min(from, current.size()));
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(from),
                  current.begin() + static_cast<std::ptrdiff_t>(from + n));
    toErase -= n;
    size_ -= n;
    ++k;
    from = 0;
  }
  // Emptied blocks must go, as Locate relies on distinct starts. The block holding line always
  // stays.
  blocks_.erase(std::remove_if(blocks_.begin() + static_cast<std::ptrdiff_t>(block), blocks_.end(),
                               [](const std::vector<CRulingLine>& b) { return b.empty(); }),
                blocks_.end());
  UpdateStarts(std::min(block, blocks_.empty() ? 0 : blocks_.size() - 1));
}

void CRulingList::Clear() {
  blocks_.clear();
  starts_.clear();
  flat_.clear();
  size_ = 0;
  flatValid_ = true;
  flatOwns_ = false;
}

const std::vector<CRulingLine>& CRulingList::Lines() const {
  if (flatOwns_) return flat_;
  if (!flatValid_) {
    flat_.clear();
    flat_.reserve(size_);
    for (const auto& block : blocks_) flat_.insert(flat_.end(), block.begin(), block.end());
    flatValid_ = true;
  }
  return flat_;
}

std::vector<CRulingLine>& CRulingList::MutableLines() {
  if (!flatOwns_) {
    // Fills flat_ from the blocks first; clearing them earlier would lose the rulings.
    Lines();
    blocks_.clear();
    starts_.clear();
    flatOwns_ = true;
  }
  return flat_;
}
