#include "platform/pdf/parser/pdfium_cross_ref_table.h"

#include <algorithm>

void CPdfiumCrossRefTable::Resize(uint32_t size) {
  entries_.erase(entries_.lower_bound(size), entries_.end());
  size_ = size;
}

void CPdfiumCrossRefTable::Clear() {
  entries_.clear();
  size_ = 0;
}

PdfiumXRefEntry CPdfiumCrossRefTable::Get(uint32_t objNum) const {
  auto it = entries_.find(objNum);
  return it == entries_.end() ? PdfiumXRefEntry() : it->second;
}

void CPdfiumCrossRefTable::Set(uint32_t objNum, const PdfiumXRefEntry& entry) {
  entries_[objNum] = entry;
  if (objNum >= size_) size_ = objNum + 1;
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
  auto it = entries_.find(objNum);
  if (it != entries_.end()) it->second.type = type;
}

size_t CPdfiumCrossRefTable::GetInUseCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& item) { return item.second.IsInUse(); }));
}

std::vector<int64_t> CPdfiumCrossRefTable::GetFileOffsets() const {
  std::vector<int64_t> offsets;
  for (const auto& [number, entry] : entries_) {
    if (entry.IsInFile()) offsets.push_back(entry.pos);
  }
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}
