#include "platform/pdf/parser/pdfium_cross_ref_table.h"

#include <algorithm>

namespace {

// The array grows to take a number while it stays at least half full (the
// slack lets a table start anywhere low).
constexpr size_t kDenseSlack = 1024;

}  // namespace

void CPdfiumCrossRefTable::Resize(uint32_t size) {
  if (size < dense_.size()) {
    count_ -= static_cast<size_t>(std::count(present_.begin() + size, present_.end(), uint8_t{1}));
    dense_.resize(size);
    present_.resize(size);
  }
  auto cut = sparse_.lower_bound(size);
  count_ -= static_cast<size_t>(std::distance(cut, sparse_.end()));
  sparse_.erase(cut, sparse_.end());
  size_ = size;
}

void CPdfiumCrossRefTable::Clear() {
  dense_.clear();
  present_.clear();
  sparse_.clear();
  count_ = 0;
  size_ = 0;
}

const PdfiumXRefEntry* CPdfiumCrossRefTable::Find(uint32_t objNum) const {
  if (objNum < dense_.size()) return present_[objNum] ? &dense_[objNum] : nullptr;
  auto it = sparse_.find(objNum);
  return it == sparse_.end() ? nullptr : &it->second;
}

PdfiumXRefEntry CPdfiumCrossRefTable::Get(uint32_t objNum) const {
  const PdfiumXRefEntry* entry = Find(objNum);
  return entry ? *entry : PdfiumXRefEntry();
}

void CPdfiumCrossRefTable::Set(uint32_t objNum, const PdfiumXRefEntry& entry) {
  if (objNum >= size_) size_ = objNum + 1;
  if (objNum >= dense_.size() && objNum < 2 * (count_ + 1) + kDenseSlack) {
    // The array takes the number.
    const size_t end = static_cast<size_t>(objNum) + 1;
    GrowDense(std::max(end, std::min(dense_.size() * 2, 2 * (count_ + 1) + kDenseSlack)));
  }
  if (objNum < dense_.size()) {
    if (!present_[objNum]) ++count_;
    present_[objNum] = 1;
    dense_[objNum] = entry;
    return;
  }
  auto [it, added] = sparse_.insert_or_assign(objNum, entry);
  if (added) ++count_;
}

void CPdfiumCrossRefTable::Reserve(uint32_t highest, size_t count) {
  // The array would take the highest number once the entries are in.
  if (highest < dense_.size() || highest >= 2 * (count_ + count + 1) + kDenseSlack) return;
  GrowDense(static_cast<size_t>(highest) + 1);
}

void CPdfiumCrossRefTable::GrowDense(size_t end) {
  dense_.resize(end);
  present_.resize(end);
  // The map's numbers below the new end move into the array.
  while (!sparse_.empty() && sparse_.begin()->first < end) {
    dense_[sparse_.begin()->first] = sparse_.begin()->second;
    present_[sparse_.begin()->first] = 1;
    sparse_.erase(sparse_.begin());
  }
}

void CPdfiumCrossRefTable::SetFile(uint32_t objNum, int64_t offset, uint16_t gen) {
  PdfiumXRefEntry entry;
  entry.pos = offset;
  entry.gen = gen;
  entry.type = PdfiumXRefType::kFile;
  Set(objNum, entry);
}

void CPdfiumCrossRefTable::SetCompressed(uint32_t objNum, uint32_t streamObjNum, uint32_t index) {
  PdfiumXRefEntry entry;
  entry.pos = streamObjNum;
  entry.index = index;
  entry.type = PdfiumXRefType::kCompressed;
  Set(objNum, entry);
}

void CPdfiumCrossRefTable::SetFree(uint32_t objNum) {
  PdfiumXRefEntry entry;
  entry.gen = Get(objNum).gen;
  Set(objNum, entry);
}

void CPdfiumCrossRefTable::SetType(uint32_t objNum, PdfiumXRefType type) {
  if (objNum < dense_.size()) {
    if (present_[objNum]) dense_[objNum].type = type;
    return;
  }
  auto it = sparse_.find(objNum);
  if (it != sparse_.end()) it->second.type = type;
}

size_t CPdfiumCrossRefTable::GetInUseCount() const {
  size_t count = 0;
  ForEach([&](uint32_t, const PdfiumXRefEntry& entry) { count += entry.IsInUse() ? 1 : 0; });
  return count;
}

std::vector<int64_t> CPdfiumCrossRefTable::GetFileOffsets() const {
  std::vector<int64_t> offsets;
  ForEach([&](uint32_t, const PdfiumXRefEntry& entry) {
    if (entry.IsInFile()) offsets.push_back(entry.pos);
  });
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}
